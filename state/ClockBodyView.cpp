// The face looks' table.
#include "state/ClockBodyView.h"

#include <iterator>

#include "engine/Assert.h"

namespace {

constexpr FacePlaces kQuarterPlaces = facePlaces({3, 6, 9, 12});
constexpr FacePlaces kTwelvePlace = facePlaces({12});

// From every number shown to none. A small face's large minute numbers would touch the hour numbers
// beside them wherever all twelve hour numbers show: there only the quarters keep theirs.
constexpr FaceLook kFaceLooks[] = {
    {ClockBodyView::AllHoursMinuteNumbers, kEveryPlace, kEveryPlace, kQuarterPlaces, 0},
    {ClockBodyView::AllHoursSpots, kEveryPlace, kNoPlace, kNoPlace, 1},
    {ClockBodyView::QuarterHoursMinuteNumbers, kQuarterPlaces, kEveryPlace, kEveryPlace, 2},
    {ClockBodyView::QuarterHoursSpots, kQuarterPlaces, kNoPlace, kNoPlace, 3},
    {ClockBodyView::TwelveSpots, kTwelvePlace, kNoPlace, kNoPlace, 4},
    {ClockBodyView::TwelveMinuteNumbers, kTwelvePlace, kEveryPlace, kEveryPlace, 5},
    {ClockBodyView::NoHoursMinuteNumbers, kNoPlace, kEveryPlace, kEveryPlace, 6},
    {ClockBodyView::NoHoursSpots, kNoPlace, kNoPlace, kNoPlace, 7},
};

}  // namespace

std::span<const FaceLook> faceLooks() {
    return kFaceLooks;
}

bool isFaceLook(int number) {
    return number >= 0 && number < static_cast<int>(std::size(kFaceLooks));
}

const FaceLook& faceLook(ClockBodyView view) {
    int number = static_cast<int>(view);
    MV_ASSERT(isFaceLook(number), "a face look of the table");
    const FaceLook& look = kFaceLooks[number];
    MV_ASSERT(look.view == view, "the table's rows are in the order of their numbers");
    return look;
}
