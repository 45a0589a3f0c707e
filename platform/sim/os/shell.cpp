// shell.cpp -- the file choosers' answers from the scripted user's queue
// (see shell.h; the shell's calls are api/shell.cpp's).
#include "platform/sim/os/shell.h"

namespace fmsim {

std::optional<std::string> ShellState::choose(ChooserRecord rec)
{
    if (chooserAnswers.empty()) {
        session_.scriptError("no answer queued for the file chooser: " + rec.title.substr(0, 200));
    } else {
        rec.answer = chooserAnswers.front();
        chooserAnswers.pop_front();
    }
    choosers.push_back(rec);
    return rec.answer;
}

void answerChooser(Session &s, const std::string &path)
{
    shell(s).chooserAnswers.push_back(path);
}

void cancelChooser(Session &s)
{
    shell(s).chooserAnswers.push_back(std::nullopt);
}

} // namespace fmsim
