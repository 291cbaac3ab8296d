#pragma once

#include "framework/widgets/Sprite.h"
#include "game/play/Polygon.h"

#include <memory>
#include <string>

class THolder;
class TCardBlocker;

// A playing card on the table, in the stock or in flight: it turns over, travels, shakes, glows, and finds out
// by itself whether a higher card lies on it. Piles own cards; the game screen and the level drive them.
class TCard : public TSprite
{
public:
    int tweenType = 0; // 3 ease-out, 4 ease-in, else smooth step
    std::string suit;
    int value = 0;
    int shuffleorder = 0;
    int pos = 0; // face frame
    std::weak_ptr<THolder> currentHolder;
    std::weak_ptr<THolder> oldHolder; // where undo sends the card back
    int isFaceDown = 0;
    int showFace = 0;
    int deleteWhenOffScreen = 0;
    int disableUndo = 0;
    TGameImageRef glowImage;
    float gr = 0;
    float gg = 0;
    float gb = 0;
    float startRotation = 0;
    float coverAlpha = 1;
    int coverFrame = 0;
    TGameImageRef coverImage;
    float coverDelay = 0;
    int coverMaxDelay = 4;
    int breakFlag = 0; // "break" is a keyword
    int specialCard = 0;
    int chefHat = 0;
    int tongs = 0;
    int steak = 0;
    int friedEgg = 0;
    int spatula = 0;
    int grease = 0;
    int spray = 0;
    int knife = 0;
    int onion = 0;
    TGameImageRef chefImage;
    TGameImageRef tongsImage;
    TGameImageRef steakImage;
    TGameImageRef friedEggImage;
    TGameImageRef spatulaImage;
    TGameImageRef greaseImage;
    TGameImageRef sprayImage;
    TGameImageRef knifeImage;
    TGameImageRef onionImage;
    TGameImageRef specialImage;
    float cardScale = 1;
    std::shared_ptr<TPolygon> poly;
    float timer = 0; // turn-over progress 0..1
    float moveTimer = 0;
    int flipCard = 0;
    float flipSpeed = 0;
    int canClickOn = 0;
    int moving = 0;
    int moveBackToOrigin = 0;
    int z = 0;
    float oldr = 0;
    float newr = 0;
    float firstRotation = 0;
    TGameImageRef cardBackImage;
    float firstPosX = 0;
    float firstPosY = 0;
    int lastCard = 0;
    int fromWildCard = 0;
    int itemCard = 0;
    int shake = 0; // stage 0..6
    float shakeTimer = 0;
    float oShakeTimer = 12;
    float shakeSpeed = 0.7f;
    int magicShowFaceUp = 0;
    float magicAlpha = 0;
    int magicFade = 0;
    int fadeOut = 0;
    int remove = 0;
    float moveDelay = 0;
    float moveDelayTimer = 1;
    float moveDelayAmount = 1;
    int addBonus = 0;
    float r = 0; // table tint, 220..255
    float g = 0;
    float b = 0;
    std::shared_ptr<TCardBlocker> blocker;
    int scatter = 0;

    virtual std::string GetSuit() const;
    virtual int GetValue() const;
    // Ignored while a shake runs.
    virtual void ShakeCard(float speed);
    // A card of this suit and value; index is both the shuffle key and the face frame. Pictures come from the
    // image bank.
    static std::shared_ptr<TCard> CreateCard(const std::string& suit, int value, int index, TGameImageRef faceAtlas,
                                             TGameImageRef backAtlas);
    virtual void setGlowRGB(float red, float green, float blue);
    virtual void DrawChefHatGlow();
    virtual void ShowFrontOfCard();
    // A card that shows its face even when covered: a peeked card, or a special card without a hat on it.
    bool WantsFace() const { return showFace != 0 || (specialCard != 0 && chefHat == 0); }
    // Moves the card and its collision shape.
    virtual void SetPos(float newX, float newY);
    // 1 while a food blocker lies on the card.
    virtual int Covered() const;
    virtual void ShakeCardMovement();
    virtual void ManageBlockers();
    virtual void Manage(int checkOverlap);
    // Finds whether a higher resting card of the same pile overlaps this one, and turns the card to suit.
    virtual void Overlap();
    int Draw() override;
    // 0 for the same card, 1 for equal keys, else the sign of the key difference.
    int Compare(const TCard& other) const;

    // The card's own flags that make it a tool card.
    int IsToolCard() const { return tongs != 0 || spatula != 0 || spray != 0 || knife != 0; }

private:
    void StepTint();
    void StepGlimmer();
    void DrawGlowPass(float factor);
    void DrawFace();
    void DrawBack();
};

using TCardRef = std::shared_ptr<TCard>;
