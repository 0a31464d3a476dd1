#pragma once
// Test fake of the platform: answers with fixed replies and records every
// question, so the core routines that talk to the user run headless.

#include "platform/core/platform.h"

#include <string>
#include <vector>

namespace marlune {

// A platform that answers every question with a fixed reply and records
// what it was asked. Used by the tests and the fuzz targets.
class RecordingPlatform : public Platform {
public:
    struct Message {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        std::string title;
    };
    std::vector<Message> messages;
    std::vector<MsgResult> replies; // consumed front first; then defaultReply
    MsgResult defaultReply = MsgResult::Ok;
    int beeps = 0;
    bool busy = false;
    int busyChanges = 0;
    std::vector<std::string> openReplies, saveReplies;
    std::vector<FileDialogRequest> openRequests, saveRequests;

    MsgResult message(const std::string &text, MsgButtons buttons, MsgIcon icon,
                      const std::string &title) override
    {
        messages.push_back({text, buttons, icon, title});
        if (!replies.empty()) {
            MsgResult r = replies.front();
            replies.erase(replies.begin());
            return r;
        }
        return defaultReply;
    }
    void beep() override { ++beeps; }
    void beepTimes(int times) override { beeps += times > 0 ? times : 0; }
    void setBusy(bool b) override
    {
        busy = b;
        ++busyChanges;
    }
    std::string openFile(const FileDialogRequest &req) override
    {
        openRequests.push_back(req);
        return take(openReplies);
    }
    std::string saveFile(const FileDialogRequest &req) override
    {
        saveRequests.push_back(req);
        return take(saveReplies);
    }

private:
    static std::string take(std::vector<std::string> &v)
    {
        if (v.empty())
            return {};
        std::string s = v.front();
        v.erase(v.begin());
        return s;
    }
};

} // namespace marlune
