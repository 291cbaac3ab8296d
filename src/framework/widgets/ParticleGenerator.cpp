/*
 * Times the emission of particles and leaves their making to a callback. Create and Create2 set up
 * the same state and differ in the callback they store; Manage and Manage2 then drive one shared
 * loop, each with its own callback. The generator keeps no particles, so the callback has to put
 * what it makes somewhere. A generator must be driven with the method that matches its Create
 * call, or its emissions are counted while nothing is made.
 */
#include "framework/widgets/ParticleGenerator.h"

#include "framework/core/Game.h"

namespace
{
std::shared_ptr<TParticleGenerator> NewGenerator(float x, float y, int qty, float intervalMs, int data1, int data2,
                                                 int useForever, int amountPerCall)
{
    auto generator = std::make_shared<TParticleGenerator>();
    generator->x = x;
    generator->y = y;
    // Counts emissions, not particles. With emitNow, qty 5 and amountPerCall 3, one emission at
    // creation and four timed ones make 15 particles.
    generator->Qty = qty - 1;
    generator->Interval = Game->CalcAnimLengthFromFloat(intervalMs);
    // Starts full, so the first timed emission comes one whole interval after creation.
    generator->IntervalCounter = generator->Interval;
    generator->Data1 = data1;
    generator->Data2 = data2;
    generator->useForever = useForever;
    generator->amountPerCall = amountPerCall;
    return generator;
}
} // namespace

std::shared_ptr<TParticleGenerator> TParticleGenerator::Create(float x, float y, int qty, float intervalMs,
                                                               TMakeParticle makeFn, int data1, int data2, int emitNow,
                                                               int useForever, int amountPerCall)
{
    auto generator = NewGenerator(x, y, qty, intervalMs, data1, data2, useForever, amountPerCall);
    generator->MakeParticleFunction = std::move(makeFn);
    if (emitNow)
        generator->CreateInitParticles();
    return generator;
}

std::shared_ptr<TParticleGenerator> TParticleGenerator::Create2(float x, float y, int qty, float intervalMs,
                                                                TMakeParticle2 makeFn, int data1, int data2,
                                                                int emitNow, int useForever, int amountPerCall)
{
    auto generator = NewGenerator(x, y, qty, intervalMs, data1, data2, useForever, amountPerCall);
    generator->MakeParticleFunction2 = std::move(makeFn);
    if (emitNow)
        generator->CreateInitParticles2();
    return generator;
}

void TParticleGenerator::CreateInitParticles()
{
    // The callback is tested on each round, so an empty one ends the loop, as does one that clears
    // itself.
    for (int made = 0; made < amountPerCall && MakeParticleFunction; ++made)
        MakeParticleFunction(*this);
}

void TParticleGenerator::CreateInitParticles2()
{
    for (int made = 0; made < amountPerCall && MakeParticleFunction2; ++made)
        MakeParticleFunction2(*this, 400);
}

int TParticleGenerator::Manage()
{
    return Run([this] {
        if (MakeParticleFunction)
            MakeParticleFunction(*this);
    });
}

int TParticleGenerator::Manage2(int value)
{
    return Run([this, value] {
        if (MakeParticleFunction2)
            MakeParticleFunction2(*this, value);
    });
}

int TParticleGenerator::Run(const std::function<void()>& emitOnce)
{
    if (!Active)
        return -1;
    // The point drifts before anything is emitted, so the callback sees this tick's position.
    x += dx * Delta();
    y += dy * Delta();
    if (!(IntervalCounter > 0))
        return 0;
    IntervalCounter -= Delta();
    // Catches up when an interval is shorter than a tick. With Interval 0.4 and Delta 1, the first
    // tick takes the counter to -0.6, and two emissions bring it to -0.2 and then 0.2. The
    // remainder carries over, which keeps the average rate right.
    for (int emissions = 0; IntervalCounter <= 0 && emissions < MaxEmissionsPerTick; ++emissions)
    {
        // An interval of no length emits once and then waits, instead of emitting for ever.
        IntervalCounter += Interval > 0 ? Interval : 0.0f;
        --Qty;
        for (int made = 0; made < amountPerCall; ++made)
            emitOnce();
        // With useForever set, Qty goes on falling below 0 and has no effect.
        if (Qty == 0 && !useForever)
        {
            Active = 0;
            return 1;
        }
        if (!(Interval > 0))
            break;
    }
    return 0;
}
