#pragma once

// Turns a held key into a repeating signal: 1 on the press, then nothing for the initial delay, then 1 once per
// repeat delay while it stays held. Asked once per logic tick.
class TKeyRepeat
{
public:
    static TKeyRepeat Create(int initialMs, int repeatMs);
    void ClearDelays();
    int GetKey(int key);

    int InitialDelayLength = 0;
    float InitialDelayCounter = 0;
    int DelayLength = 0;
    int DelayCounter = 0;
    int LastState = 0;

private:
    friend class TMouseRepeat;
    // The repeat rule for a held/not-held input; answers 0 nothing, 1 first press, 2 repeat.
    int Step(bool held);
};

// The same for the mouse buttons: 0 nothing, 1 first press, 2 repeat.
class TMouseRepeat
{
public:
    static TMouseRepeat Create(int initialMs, int repeatMs);
    void ClearDelays() { repeat.ClearDelays(); }
    int GetButton();

private:
    TKeyRepeat repeat;
};
