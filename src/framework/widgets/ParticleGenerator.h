#pragma once

#include <functional>
#include <memory>

// Emits particles at intervals through a callback: glitter around a ready tool, trails behind a moving particle.
// It lives in its owner (a particle, a screen) and stops after its last emission unless it runs for ever.
class TParticleGenerator
{
public:
    using TMakeParticle = std::function<void(TParticleGenerator&)>;
    using TMakeParticle2 = std::function<void(TParticleGenerator&, int)>;

    int Active = 1;
    float x = 0; // emission point
    float y = 0;
    float dx = 0; // drift of the emission point per tick
    float dy = 0;
    int Qty = 0; // timed emissions left; the emission at creation counts as the first
    float Interval = 0;
    float IntervalCounter = 0;
    TMakeParticle MakeParticleFunction;
    TMakeParticle2 MakeParticleFunction2;
    int Data1 = 0;
    int Data2 = 0;
    int useForever = 1;
    int amountPerCall = 1;

    // Emits amountPerCall particles at once when emitNow is set.
    static std::shared_ptr<TParticleGenerator> Create(float x, float y, int qty, float intervalMs,
                                                      TMakeParticle makeFn, int data1, int data2, int emitNow,
                                                      int useForever, int amountPerCall);
    // As Create with the two-argument callback, called with 400 at creation.
    static std::shared_ptr<TParticleGenerator> Create2(float x, float y, int qty, float intervalMs,
                                                       TMakeParticle2 makeFn, int data1, int data2, int emitNow,
                                                       int useForever, int amountPerCall);
    void CreateInitParticles();
    void CreateInitParticles2();
    // Per tick; returns -1 when inactive, 1 in the tick it runs out, else 0.
    int Manage();
    // As Manage with the two-argument callback called with value.
    int Manage2(int value);

    // Emissions a single Manage call makes at most, so a tiny interval cannot stall a tick.
    static constexpr int MaxEmissionsPerTick = 1000;

private:
    int Run(const std::function<void()>& emitOnce);
};
