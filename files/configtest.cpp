#include "files/configtest.h"

#include "files/transcoding.h"

namespace marlune {

std::string testglobal(Model &m, Platform &p)
{
    return testglobal(m, p, [](Model &model, const std::string &path) {
        return static_cast<int>(readTranscoding(model, path));
    });
}

} // namespace marlune
