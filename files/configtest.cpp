/*
 * Runs the model's configuration test with a callback that reads the transcoding file and returns
 * its answer as an int.
 */
#include "files/configtest.h"

#include "files/transcoding.h"

namespace marlune {

static_assert(TranscodingMissing == kTranscodingMissing, "the test names the missing file by this answer");

std::string testglobal(Model &m, Platform &p)
{
    return testglobal(m, p, [](Model &model, const std::string &path) {
        return static_cast<int>(readTranscoding(model, path));
    });
}

} // namespace marlune
