/*
 * Ties a scratch directory to one object's lifetime: the constructor creates it, the helpers
 * resolve names inside it, and the destructor deletes the whole tree.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace marlune::testing {

class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("marlune-test-" + std::to_string(rd()));
            // False means the name is already taken, so another number is drawn; any other failure
            // throws and ends the loop.
            if (std::filesystem::create_directory(path_))
                break;
        }
    }
    ~TempDir()
    {
        // Collects errors that would otherwise be thrown out of the destructor and end the test
        // program.
        std::error_code ec;
        // Tests may leave read-only folders behind; make them writable again.
        for (auto &e : std::filesystem::recursive_directory_iterator(path_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the other object still uses it.
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string str() const { return path_.string(); }
    std::string file(const std::string &name) const { return (path_ / name).string(); }
    const std::filesystem::path &path() const { return path_; }

    void write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream f(path_ / name, std::ios::binary);
        f << bytes;
    }
    std::string read(const std::string &name) const
    {
        // A file that cannot be opened gives an empty string, just as an empty file does.
        std::ifstream f(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

} // namespace marlune::testing
