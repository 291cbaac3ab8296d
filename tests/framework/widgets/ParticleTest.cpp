/*
 * Follows particles from creation to death through fades, delays, phases and movement, together
 * with the list that runs them, the generator that emits them and the setting that scales their
 * number. One Manage of the list is one tick of 5 ms for its particles, and the dead ones leave
 * it. Tests keep their own pointer to a particle, so it can still be examined after the list has
 * dropped it. Callbacks only count, which shows that deaths and arrivals are reported once.
 */
#include "framework/widgets/Particle.h"

#include "framework/widgets/EffectsWorld.h"
#include "framework/widgets/ParticleGenerator.h"
#include "framework/widgets/ParticleList.h"

#include <gtest/gtest.h>

namespace
{
class ParticleTest : public testing::Test
{
protected:
    // A particle of a 10x10 picture at (x, y), in the list, with the given fade and life.
    std::shared_ptr<TParticle> Add(float x = 500, float y = 300, float fadeMs = 0, int lifeMs = 0)
    {
        // After the fade time come the starting size of 1 and its change per tick of 0, and then
        // the life in milliseconds. A life or fade of 0 sets no end.
        return list.AddNew(static_cast<int>(x), static_cast<int>(y), picture, 0, 0, 0, fadeMs, 0, 0, 0, 1, 0, lifeMs,
                           0, 0, "");
    }
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            list.Manage();
    }
    float DrawnAlpha(TParticle& particle)
    {
        world.ClearCalls();
        particle.Draw();
        const auto draws = world.Draws();
        // -1 stands for "nothing drawn", which keeps it apart from a particle drawn at alpha 0.
        return draws.empty() ? -1.0f : draws.back().alpha;
    }

    TEffectsWorld world;
    // Members are built in order of declaration, so the world has to stay above the picture that
    // is made on its renderer.
    TGameImageRef picture = world.Picture(10, 10);
    TParticleList list;
};

TEST_F(ParticleTest, FadeOutFromCreationHalvesAtHalfTimeAndDiesAtTheEnd)
{
    auto particle = Add(500, 300, 700); // 140 ticks
    EXPECT_FLOAT_EQ(DrawnAlpha(*particle), 1);
    Ticks(70);
    EXPECT_FLOAT_EQ(DrawnAlpha(*particle), 0.5f);
    // At 139 of 140 ticks the particle is still listed; the next tick ends the fade and kills it.
    Ticks(69);
    EXPECT_EQ(list.Count(), 1);
    Ticks(1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(particle->Dead());
}

TEST_F(ParticleTest, FadeInSustainFadeOut)
{
    auto particle = Add();
    particle->SetFade(200, 500, 300); // 40, 100 and 60 ticks
    struct TSample
    {
        int tick;
        float alpha;
    };
    // The samples sit on the corners and slopes: 20 of 40 ticks in gives 0.5, full alpha lasts
    // from 40 to 140, and at 170 half of the 60-tick fade out has passed.
    const TSample samples[] = {{0, 0}, {20, 0.5f}, {40, 1}, {100, 1}, {140, 1}, {170, 0.5f}};
    int tick = 0;
    for (const TSample& sample : samples)
    {
        // Runs only the ticks since the last sample, so the samples have to stay in rising order.
        Ticks(sample.tick - tick);
        tick = sample.tick;
        EXPECT_FLOAT_EQ(DrawnAlpha(*particle), sample.alpha) << "tick " << tick;
    }
    // The three parts add up to 200 ticks, so the particle must live through 199 and go on the
    // next.
    Ticks(199 - tick);
    EXPECT_EQ(list.Count(), 1);
    Ticks(1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ParticleTest, ParticleWithoutFadeOrLifeLivesOn)
{
    auto plain = Add();
    auto phased = Add();
    // Three parts of no length are not a fade that has ended, so they must not kill the particle.
    phased->SetFade(0, 0, 0);
    Ticks(50);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(plain->Dead());
    EXPECT_FALSE(phased->Dead());
}

TEST_F(ParticleTest, DiesOnceWhenFadeAndAnimationEndTogether)
{
    auto particle = Add(500, 300, 10); // the fade ends on the second tick
    particle->SetupAnim(2, 10, 1, 0, 0, 0, 0); // and so does the frame animation
    particle->KillAfterAnim = 1;
    int kills = 0;
    particle->UserKill = [&](TParticle&) { ++kills; };
    Ticks(2);
    // A third attempt after the two that fell together: Kill on a dead particle must not run
    // UserKill again.
    particle->Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(list.Count(), 0);
    const float x = particle->x;
    particle->dx = 5;
    // A dead particle no longer moves, even when given a speed.
    EXPECT_EQ(particle->Move(), 0);
    EXPECT_FLOAT_EQ(particle->x, x);
}

TEST_F(ParticleTest, KillingFromACallbackLetsTheListGoOn)
{
    auto first = Add(500, 300, 0, 5); // dies of old age on the first tick
    auto attached = Add();
    auto last = Add();
    // The first particle takes its attached one with it when it dies, so the next entry dies while
    // the list is still being walked.
    first->AttachedParticle = attached;
    last->dx = 1;
    int kills = 0;
    attached->UserKill = [&](TParticle&) { ++kills; };
    Ticks(1);
    EXPECT_EQ(kills, 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items().front(), last);
    // The last particle still got its move in that same tick: the two deaths neither skipped it
    // nor ran it twice.
    EXPECT_FLOAT_EQ(last->x, 501);
}

TEST_F(ParticleTest, GlideReportsItsArrivalOnce)
{
    auto particle = Add(0, 0);
    particle->startX = 100;
    particle->endX = 200;
    particle->startY = 100;
    particle->endY = 300;
    // The glide covers a quarter of its way per tick. Smooth step turns 0.25 into 0.25 * 0.25 * (3
    // - 0.5) = 0.15625, so x is 115.625 after one tick.
    particle->moveSpeed = 0.25f;
    int arrivals = 0;
    particle->DestinationReached = [&](TParticle&) { ++arrivals; };
    Ticks(1);
    EXPECT_FLOAT_EQ(particle->x, 100 + 100 * 0.15625f); // smooth step at a quarter
    // The glide is over after four ticks; those that follow must neither report it again nor move
    // the particle past its end.
    Ticks(10);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FLOAT_EQ(particle->x, 200);
    EXPECT_FLOAT_EQ(particle->y, 300);
    // A second glide is a second arrival.
    particle->moveTimer = 0;
    particle->endX = 150;
    Ticks(10);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(ParticleTest, ReachingTheDestinationIsReportedOncePerDestination)
{
    auto particle = Add(100, 300);
    particle->dx = 1;
    particle->DestX = 105;
    particle->DestY = 300;
    int arrivals = 0;
    particle->DestinationReached = [&](TParticle&) { ++arrivals; };
    // At one pixel a tick, four ticks reach 104, just short of 105.
    Ticks(4);
    EXPECT_EQ(arrivals, 0);
    // Reaching the destination does not stop the particle. It moves on to 124, and passing further
    // must stay silent.
    Ticks(20);
    EXPECT_EQ(arrivals, 1);
    // A new destination arms the report again; 140 is 16 ticks ahead.
    particle->DestX = 140;
    Ticks(20);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(ParticleTest, LeavingTheScreenKillsEvenWhileFading)
{
    // The 2000 ms fade would last 400 ticks, so only leaving the screen can end this particle on
    // its first tick.
    auto particle = Add(1030, 300, 2000);
    particle->dx = 3;
    Ticks(1);
    EXPECT_EQ(list.Count(), 0);
    auto kept = Add(1030, 300);
    kept->dx = 3;
    // With this flag the same position and speed no longer kill.
    kept->NoOutOfBounds = 1;
    Ticks(1);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ParticleTest, ShrinkingToNothingKills)
{
    // The size starts at 0.25 and loses 0.1 a tick: 0.15, then 0.05, and below zero on the third,
    // which kills.
    auto particle = list.AddNew(500, 300, picture, 0, 0, 0, 0, 0, 0, 0, 0.25f, -0.1f, 0, 0, 0, "");
    Ticks(2);
    EXPECT_EQ(list.Count(), 1);
    Ticks(1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ParticleTest, DelayHidesThenStartsThePhasesWhichEndInDeath)
{
    auto particle = Add();
    particle->SetDelay(10); // 2 ticks
    // After the 2 ticks of delay come 3 ticks of rise and 2 of drift. The phases start only when
    // the delay is over.
    TParticlePhase& rise = particle->AddPhase(15);
    rise.dy = -2;
    TParticlePhase& drift = particle->AddPhase(10);
    drift.dx = 1;
    int phaseEnds = 0;
    drift.UserFunction = [&](TParticle&) { ++phaseEnds; };
    Ticks(1);
    EXPECT_EQ(particle->Hidden, 1);
    EXPECT_EQ(particle->Draw(), 0);
    Ticks(1);
    EXPECT_EQ(particle->Hidden, 0);
    // Exactly the 3 + 2 ticks of both phases. The end of the last one runs its function once and
    // kills the particle.
    Ticks(5);
    EXPECT_EQ(phaseEnds, 1);
    EXPECT_TRUE(particle->Dead());
    EXPECT_FLOAT_EQ(particle->y, 300 - 2 * 2); // the rise moved it on two ticks
}

TEST_F(ParticleTest, MaskIsBlackWithOrWithoutAColour)
{
    auto plain = Add();
    plain->DoLightBlend = 1;
    auto tinted = Add();
    tinted->Color = TColor{10, 200, 30, 1};
    for (const auto& particle : {plain, tinted})
    {
        // A copy from before the drawing: DrawMask draws in black but has to leave the particle's
        // own colour and light blend setting as they were.
        const std::optional<TColor> before = particle->Color;
        world.ClearCalls();
        particle->DrawMask();
        const auto draws = world.Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].red + draws[0].green + draws[0].blue, 0);
        EXPECT_EQ(draws[0].blend, world.Renderer().GetBlend());
        EXPECT_EQ(particle->Color.has_value(), before.has_value());
    }
    EXPECT_EQ(plain->DoLightBlend, 1);
    EXPECT_EQ(tinted->Color->g, 200);
}

TEST_F(ParticleTest, ListClearsAndFadesAll)
{
    auto first = Add();
    auto second = Add();
    // FadeAll gives even particles without a fade an end, here 50 ms or 10 ticks away.
    list.FadeAll(50); // 10 ticks
    Ticks(10);
    EXPECT_EQ(list.Count(), 0);
    auto third = Add();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear lets go of particles without killing them: the link to the list is gone, but the
    // particle is not dead.
    EXPECT_EQ(third->Particles, nullptr);
    EXPECT_FALSE(third->Dead());
}

TEST(ParticleGenerator, EmitsAtCreationAndEachIntervalThenStops)
{
    TEffectsWorld world;
    int made = 0;
    auto generator = TParticleGenerator::Create(0, 0, 3, 25, [&](TParticleGenerator&) { ++made; }, 0, 0, 1, 0, 1);
    // The first emission happens inside Create, before Manage has been called.
    EXPECT_EQ(made, 1);
    int results[15] = {};
    for (int tick = 0; tick < 15; ++tick)
        results[tick] = generator->Manage();
    EXPECT_EQ(made, 3);
    // 25 ms are 5 ticks. The second emission falls on the fifth tick, where Manage still answers
    // 0; the third and last on the tenth, where it answers 1. After that the generator is inactive
    // and answers -1.
    EXPECT_EQ(results[4], 0);
    EXPECT_EQ(results[9], 1);
    EXPECT_EQ(results[10], -1);
    EXPECT_EQ(generator->Active, 0);
}

TEST(ParticleGenerator, IntervalOfNoLengthCannotStallATick)
{
    TEffectsWorld world;
    int made = 0;
    auto generator = TParticleGenerator::Create(0, 0, 5, 10, [&](TParticleGenerator&) { ++made; }, 0, 0, 0, 1, 2);
    // Without an interval no time passes between emissions, so one tick could emit without end.
    // The cap per tick limits the two calls to twice its value.
    generator->Interval = 0;
    generator->Manage();
    generator->Manage();
    EXPECT_LE(made, 2 * TParticleGenerator::MaxEmissionsPerTick);
    EXPECT_GE(made, 2);
}

TEST(ParticleAmount, FollowsTheSetting)
{
    TEffectsWorld world;
    struct TCase
    {
        int setting;
        int wanted;
        int expected;
    };
    // Fractions come out as the next whole number here: 80% of 12 is 9.6 and gives 10, 50% of 181
    // is 90.5 and gives 91. So a single particle survives a lowered setting, and only 0 gives
    // none.
    const TCase cases[] = {{0, 12, 0}, {100, 12, 12}, {80, 12, 10}, {80, 1, 1}, {50, 181, 91}, {80, 0, 0}};
    for (const TCase& c : cases)
    {
        world.test.game.Particles = c.setting;
        EXPECT_EQ(ParticleAmount(c.wanted), c.expected) << c.setting << "% of " << c.wanted;
    }
}

TEST(ParticleAmount, GlobalListIsTheGamesParticleLayer)
{
    TEffectsWorld world;
    // Without a particle layer the answer is null, which callers have to expect. The pointer
    // carries no ownership; the game's own reference keeps the list alive.
    EXPECT_EQ(GlobalParticles(), nullptr);
    auto list = std::make_shared<TParticleList>();
    world.test.game.ParticlesList = list;
    EXPECT_EQ(GlobalParticles(), list.get());
}
} // namespace
