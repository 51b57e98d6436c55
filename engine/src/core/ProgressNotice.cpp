// Notices of progress not kept, handed to the platform or the window and remembered for whoever asks
// what was said.
#include "engine/ProgressNotice.h"

#include "core/PlatformServices.h"
#include "engine/Director.h"

namespace mv {

namespace {

std::vector<ProgressNotice::Span>& shownStorage() {
    static std::vector<ProgressNotice::Span> shown;
    return shown;
}

}  // namespace

void ProgressNotice::show(Span span, const std::string& words) {
    shownStorage().push_back(span);
    if (!platform::reportProgressNotKept(span == Span::ForThisRun)) {
        Director::getInstance()->showNotice(words);
    }
}

const std::vector<ProgressNotice::Span>& ProgressNotice::shown() {
    return shownStorage();
}

}  // namespace mv
