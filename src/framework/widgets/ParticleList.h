#pragma once

#include "framework/core/ParticleLayer.h"
#include "framework/resources/GameImage.h"

#include <memory>
#include <string>
#include <vector>

class TParticle;

// A list of particles that moves, animates and draws them; a particle leaves it when it dies. The game keeps one
// process-wide list (Game->ParticlesList), the pointer keeps one for its trail, and each overlay keeps its own.
class TParticleList : public TParticleLayer
{
public:
    TParticleList() = default;
    ~TParticleList() override;
    TParticleList(const TParticleList&) = delete;
    TParticleList& operator=(const TParticleList&) = delete;

    // A new particle (as TParticle::CreateSpecial) put at the front (atFront set) or the back of the list.
    std::shared_ptr<TParticle> AddNew(int x, int y, TGameImageRef image, float dx, float dy, float ygravity,
                                      float fadeMs, int lightBlend, int rotate, float rotationSpeed, float scale,
                                      float scaleSpeed, int lifeMs, int atFront, int sine, const std::string& text);
    // Puts a particle made elsewhere into this list (taking it out of any other list).
    void Add(std::shared_ptr<TParticle> particle, int atFront);
    // Called by a dying particle; unknown particles are ignored.
    void Remove(const TParticle& particle);

    // Per tick: every particle moves and, once its start delay is over, animates its frames (dying at the end
    // of the animation when it asks to). Particles killed meanwhile are skipped; the rest go on.
    void Manage() override;
    void Move();
    void Animate();
    void Draw() override;
    void DrawMask() override;
    // Empties the list without running the particles' kill callbacks.
    void Clear() override;
    // Every particle starts a fade-out of ms from full opacity.
    void FadeAll(int ms);
    void SetUseAlpha(int flag);
    void SetBaseScale(float sx, float sy);
    // Each particle not yet switched stores its position and from now on moves the stored one.
    void EnableUpdateOriginalCoords();
    void ScaleCoords();
    void AddOffsets(float dx, float dy);
    // Base scale (sx, sy) and position = stored position x scale + offset.
    void ProcessScale(float sx, float sy, float offX, float offY);

    int Count() const { return static_cast<int>(particles.size()); }
    const std::vector<std::shared_ptr<TParticle>>& Items() const { return particles; }

private:
    std::vector<std::shared_ptr<TParticle>> particles;
};

// The process-wide particle list, or null before start-up made it.
TParticleList* GlobalParticles();

// How many of wanted particles an effect should make under the player's particle amount setting (0-100): none at
// 0, all at 100, in between the share rounded to the nearest, but at least one while the setting is above 0.
int ParticleAmount(int wanted);
