// The garden's and the journal's ways for the keys and the switch (engine/Focus.h): in the garden the
// forward button once it has come up, then back; in the journal the options (the voice, switch
// scanning and its step), the wipe button and back, or, while it asks, cancel, OK (held), the voice and
// back. A screen reader hears what each does and how the options are held.
#pragma once

namespace mv {
class FocusOrder;
}
class GrowScene;
class Statistics;

class GardenFocus {
public:
    // Starts on the forward button once it is there; the closing screen says its title.
    static mv::FocusOrder* garden(GrowScene& garden);
    // Starts on the first option, or on cancel while the wipe question is asked.
    static mv::FocusOrder* journal(Statistics& journal);
};
