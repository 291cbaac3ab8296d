/*
 * Holds particles in drawing order and updates, draws or adjusts them together. Each particle
 * points back to its list, and that pointer is the test of membership: the update loops walk a
 * copy and skip a particle that no longer points here. Leaving the list is not dying, as Remove
 * and Clear run no UserKill, whereas Kill on a particle calls Remove itself. The two functions at
 * the end find the game's shared list and scale particle counts by the game's setting.
 */
#include "framework/widgets/ParticleList.h"

#include "framework/core/Game.h"
#include "framework/widgets/Particle.h"

#include <algorithm>
#include <cmath>

TParticleList::~TParticleList()
{
    // Particles may be held elsewhere and outlive the list. Their plain pointer must be cleared,
    // or a later Kill would call Remove on a destroyed list.
    for (const std::shared_ptr<TParticle>& particle : particles)
        particle->Particles = nullptr;
}

std::shared_ptr<TParticle> TParticleList::AddNew(int x, int y, TGameImageRef image, float dx, float dy,
                                                 float ygravity, float fadeMs, int lightBlend, int rotate,
                                                 float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                                 int atFront, int sine, const std::string& text)
{
    auto particle = TParticle::CreateSpecial(std::move(image), static_cast<float>(x), static_cast<float>(y), dx, dy,
                                             ygravity, fadeMs, lightBlend, rotate, rotationSpeed, scale, scaleSpeed,
                                             lifeMs, sine, text);
    Add(particle, atFront);
    // The particle is already in the list; the caller can still set delay, phases or callbacks on
    // it before the next tick.
    return particle;
}

void TParticleList::Add(std::shared_ptr<TParticle> particle, int atFront)
{
    // A dead particle is refused because its Kill returns early from then on and would never take
    // it out again.
    if (!particle || particle->Dead())
        return;
    // A particle is in one list at a time, and once. Adding it to its present list again just
    // moves it to the front or the back. The parameter holds a reference, so the removal cannot
    // destroy it.
    if (particle->Particles)
        particle->Particles->Remove(*particle);
    particle->Particles = this;
    // Drawing runs from front to back of the vector, so a particle put at the front lies beneath
    // the others.
    if (atFront)
        particles.insert(particles.begin(), std::move(particle));
    else
        particles.push_back(std::move(particle));
}

void TParticleList::Remove(const TParticle& particle)
{
    const auto found = std::find_if(particles.begin(), particles.end(),
                                    [&](const std::shared_ptr<TParticle>& item) { return item.get() == &particle; });
    if (found == particles.end())
        return;
    (*found)->Particles = nullptr;
    // This may drop the last reference, so the particle passed in must not be used afterwards
    // unless the caller holds it, as Kill does.
    particles.erase(found);
}

void TParticleList::Manage()
{
    // A snapshot, because particles leave the list (and callbacks add to it) while it is being managed.
    const std::vector<std::shared_ptr<TParticle>> snapshot = particles;
    for (const std::shared_ptr<TParticle>& particle : snapshot)
    {
        // An earlier particle's callback may have killed this one or moved it to another list.
        // Particles added during the loop are not in the copy and first move on the next tick.
        if (particle->Particles != this)
            continue;
        if (!particle->Move() || particle->Particles != this)
            continue;
        // A waiting particle does not animate, so its animation starts from the beginning when the
        // delay ends.
        if (particle->DelayCounter <= 0 && particle->ManageAnim() && particle->KillAfterAnim)
            particle->Kill();
    }
}

void TParticleList::Move()
{
    // Only the movement half of Manage: no animation runs and KillAfterAnim is not looked at.
    const std::vector<std::shared_ptr<TParticle>> snapshot = particles;
    for (const std::shared_ptr<TParticle>& particle : snapshot)
        if (particle->Particles == this)
            particle->Move();
}

void TParticleList::Animate()
{
    const std::vector<std::shared_ptr<TParticle>> snapshot = particles;
    for (const std::shared_ptr<TParticle>& particle : snapshot)
        if (particle->Particles == this)
            particle->ManageAnim();
}

void TParticleList::Draw()
{
    // Walks the live vector without a copy, so nothing called while drawing may add or remove
    // particles.
    for (const std::shared_ptr<TParticle>& particle : particles)
        particle->Draw();
}

void TParticleList::DrawMask()
{
    for (const std::shared_ptr<TParticle>& particle : particles)
        particle->DrawMask();
}

void TParticleList::Clear()
{
    std::vector<std::shared_ptr<TParticle>> dropped;
    // The list is empty before any particle is released, so a destructor that reaches back to it
    // finds nothing half cleared.
    dropped.swap(particles);
    for (const std::shared_ptr<TParticle>& particle : dropped)
        particle->Particles = nullptr;
}

void TParticleList::FadeAll(int ms)
{
    const float length = Game->CalcAnimLength(ms);
    for (const std::shared_ptr<TParticle>& particle : particles)
    {
        // Fade-in and sustain are cancelled because ManageFade would finish them before the
        // fade-out. Each particle starts from full alpha, even one already half faded, and
        // KillOnFade still decides whether it dies. A phase that starts later sets its own fade
        // over this one.
        particle->FadeIn = 0;
        particle->FadeSustainCounter = 0;
        particle->FadeLength = length;
        particle->FadeCounter = length;
        particle->UseAlpha = 1;
    }
}

void TParticleList::SetUseAlpha(int flag)
{
    for (const std::shared_ptr<TParticle>& particle : particles)
        particle->UseAlpha = flag;
}

void TParticleList::SetBaseScale(float sx, float sy)
{
    for (const std::shared_ptr<TParticle>& particle : particles)
    {
        particle->BaseScaleX = sx;
        particle->BaseScaleY = sy;
    }
}

void TParticleList::EnableUpdateOriginalCoords()
{
    for (const std::shared_ptr<TParticle>& particle : particles)
    {
        // Storing again would replace the originals with coordinates that ProcessScale may already
        // have changed.
        if (particle->UpdateOriginalCoords)
            continue;
        particle->StoreOriginalCoords();
        particle->UpdateOriginalCoords = 1;
    }
}

void TParticleList::ScaleCoords()
{
    for (const std::shared_ptr<TParticle>& particle : particles)
        particle->ScaleOriginalCoords();
}

void TParticleList::AddOffsets(float dx, float dy)
{
    for (const std::shared_ptr<TParticle>& particle : particles)
    {
        // Shifts only the current position, and adds up over calls. The next ProcessScale works
        // from ox and oy and overwrites it.
        particle->x += dx;
        particle->y += dy;
    }
}

void TParticleList::ProcessScale(float sx, float sy, float offX, float offY)
{
    for (const std::shared_ptr<TParticle>& particle : particles)
    {
        particle->BaseScaleX = sx;
        particle->BaseScaleY = sy;
        // Worked out from the stored originals, so repeated calls do not compound: ox 100, sx 0.5
        // and offX 20 give 70 each time. The originals must have been stored first, as
        // EnableUpdateOriginalCoords does.
        particle->x = particle->ox * sx + offX;
        particle->y = particle->oy * sy + offY;
    }
}

TParticleList* GlobalParticles()
{
    // Gives null without a game, and also when the game's list is empty or of another type, so
    // callers must check.
    return Game ? dynamic_cast<TParticleList*>(Game->ParticlesList.get()) : nullptr;
}

int ParticleAmount(int wanted)
{
    const int setting = std::clamp(Game->Particles, 0, 100);
    if (wanted <= 0 || setting == 0)
        return 0;
    // Rounds to the nearest whole number, halves upwards: 10 wanted at 25 percent is 2.5 and gives
    // 3.
    const double share = std::floor(static_cast<double>(wanted) * setting / 100.0 + 0.5);
    // A small effect does not vanish at a low setting: 3 wanted at 10 percent rounds to 0 but
    // still gives 1.
    return std::max(1, static_cast<int>(share));
}
