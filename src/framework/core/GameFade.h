#pragma once

#include <memory>

class TChannel;
class TGameChannel;

// The global screen fade: to black before a screen switch and back after it, with the music (and a second
// channel) following the picture. Any key or click finishes it at once.
class TGameFade
{
public:
    virtual ~TGameFade() = default;

    // Ignored (answers 0) while a fade runs.
    virtual int Init(float lengthMs, int out, std::shared_ptr<TChannel> channel, int allowAnim, int startCounter,
                     std::shared_ptr<TGameChannel> channel2);
    virtual void Finish();
    virtual int Manage();
    virtual void CalcRatio();
    virtual void FadeChannels();
    virtual void Draw();
    // Answers whether a fade finished since the last call, and clears the mark.
    virtual int GetDone();

    int Length = 0;
    float Counter = 0;
    int Active = 0;
    int Out = 1;
    float Ratio = 0;
    int Done = 0;
    std::shared_ptr<TChannel> Channel;
    std::shared_ptr<TGameChannel> Channel2;
    int Channel2IsGameChannelArray = 1;
    int AllowAnim = 0;
    int FadeInAborted = 0;
    float FadeCounterBeforeAbort = 0;
    int SetToFullOnAbort = 1;
    int AbortKey = 0;
};
