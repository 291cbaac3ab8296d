/*
 * Holds a shadow's offset and opacity and passes them on, either to the text settings in Game or
 * to the drawing state.
 */
#include "framework/resources/Shadow.h"

#include "framework/core/Drawing.h"
#include "framework/core/Game.h"

std::shared_ptr<TShadow> TShadow::Create(float x, float y, float alpha)
{
    auto shadow = std::make_shared<TShadow>();
    shadow->Init(x, y, alpha);
    return shadow;
}

void TShadow::Init(float x, float y, float alpha)
{
    X = x;
    Y = y;
    Alpha = alpha;
}

void TShadow::ApplyToText() const
{
    Game->TextShadowX = X;
    Game->TextShadowY = Y;
    Game->TextShadowAlpha = Alpha;
}

void TShadow::Apply() const
{
    SetColor(0, 0, 0);
    SetAlpha(Alpha);
}

// Sets fixed values, not the ones in force before Apply, so a caller using another colour must set
// it again.
void TShadow::Restore() const
{
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
}
