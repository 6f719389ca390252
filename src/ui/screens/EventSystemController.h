#pragma once

// The global UI input lock, taken around animations, purchases and scripted moments. It is a
// plain flag, not a counter: one Enable undoes any number of Disable calls.
class EventSystemController {
public:
    // False while the lock is on. Survives scene changes; the event systems belong to their scenes.
    static bool isEnabled;

    // Switches every UI event system of the loaded scenes off (on), then sets the flag.
    static void Disable();
    static void Enable();

    // Unlocked again (the data wipe and tests).
    static void ResetStatics();
};
