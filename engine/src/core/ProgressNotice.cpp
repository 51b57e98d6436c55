// Notices of progress not kept, handed to the platform and remembered for whoever asks what was said.
#include "engine/ProgressNotice.h"

#include "core/PlatformServices.h"

namespace mv {

namespace {

std::vector<ProgressNotice::Span>& shownStorage() {
    static std::vector<ProgressNotice::Span> shown;
    return shown;
}

}  // namespace

void ProgressNotice::show(Span span) {
    shownStorage().push_back(span);
    platform::reportProgressNotKept(span == Span::ForThisRun);
}

const std::vector<ProgressNotice::Span>& ProgressNotice::shown() {
    return shownStorage();
}

}  // namespace mv
