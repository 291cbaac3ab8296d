/*
 * Lays out the burger game on the screen, tells which button or bell a point hits, and draws the
 * game's current values. Load has to come before Place, which measures the pictures, and Place
 * before Reset, which puts the arrow straight on its target. From then on Animate moves the arrow
 * and grows the buttons, and Draw paints the result. The game is only read here; the view changes
 * nothing but its own arrow, button and bell values.
 */
#include "game/minigames/BurgerView.h"

#include "framework/core/Drawing.h"

#include <algorithm>

namespace
{
// Pictures of the food types, in type order.
constexpr std::array<const char*, 8> FoodImageNames = {"bottombun", "burger",       "cheese", "ketchup",
                                                       "lettuce",   "slicedOnions", "tomato", "topbun"};

// Ties a button's id to the food it drops; the position in the table decides where Place puts it.
struct TButtonEntry
{
    const char* id;
    TFoodType food;
};

// The buttons as they stand on the board, in rows of four.
constexpr std::array<TButtonEntry, TBurgerView::BUTTON_COUNT> ButtonEntries = {{
    {"btTopBun", TFoodType::TopBun},
    {"btBurger", TFoodType::Burger},
    {"btCheese", TFoodType::Cheese},
    {"btKetchup", TFoodType::Ketchup},
    {"btBottomBun", TFoodType::BottomBun},
    {"btLettuce", TFoodType::Lettuce},
    {"btOnion", TFoodType::Onion},
    {"btTomato", TFoodType::Tomato},
}};

constexpr int ButtonsPerRow = 4;
constexpr float ButtonFoodScale = 0.55f;
constexpr float ArrowGap = 100;      // the arrow rests this far left of the order column
constexpr float LandingLift = 10;    // the first piece sits this far above the plate's middle
constexpr float BellRingAngle = 90; // the arrow turns down onto the bell

float SmoothStep(float t)
{
    return t * t * (3 - 2 * t);
}

float EaseIn(float from, float to, float t)
{
    const float s = SmoothStep(t);
    return from + s * s * (to - from);
}

// Mirror of EaseIn, fast first and slow at the end: at t = 0.5 three quarters of the way is
// covered.
float EaseOut(float from, float to, float t)
{
    const float s = SmoothStep(t);
    return from + (1 - (1 - s) * (1 - s)) * (to - from);
}
} // namespace

void TBurgerView::Load(const std::function<TGameImageRef(const std::string&)>& picture)
{
    // The index doubles as the TFoodType value, so the name table must keep the order of that
    // enum.
    for (size_t i = 0; i < FoodImageNames.size(); ++i)
        foodImages[i] = picture(FoodImageNames[i]);
    plateImage = picture("plate");
    bellImage = picture("bell");
    arrowImage = picture("arrowpointer");
    boardImage = picture("backmenu");
    buttonImage = picture("foodbutton");
    buttonOverImage = picture("foodbuttonMO");
}

void TBurgerView::Place(float startX, float startY, float width, float height, float screenWidth)
{
    plateX = startX + width / 2;
    plateY = startY + height - 225;
    // The order column keeps its scaled pieces inside the play area's left edge.
    orderX = startX + 60;
    // Index 7 is the top bun. Here and below, a fixed size stands in for a missing picture so that
    // the layout still works.
    const float topBunHeight = foodImages[7] ? static_cast<float>(foodImages[7]->h) : 70;
    // The column starts one scaled top bun below the play area's top: a height of 70 gives 70 *
    // 0.6 = 42, cut to whole pixels.
    orderY = startY + static_cast<float>(static_cast<int>(topBunHeight * TBurgerAssembly::ORDER_SCALE));
    // Pieces start their fall a full top bun height above the screen's zero line.
    dropFromY = -topBunHeight;
    // The bell reaches 25 past the play area's right edge.
    bellX = startX + width - BellWidth() + 25;
    bellY = 500;

    const float buttonW = buttonImage ? static_cast<float>(buttonImage->w) : 112;
    const float buttonH = buttonImage ? static_cast<float>(buttonImage->h) : 56;
    const float rowWidth = ButtonsPerRow * buttonW + (ButtonsPerRow - 1) * BUTTON_GAP;
    // The rows are centred on the whole screen, not on the play area.
    const float left = screenWidth / 2 - rowWidth / 2;
    const float top = startY + height - 140;
    for (int i = 0; i < BUTTON_COUNT; ++i)
    {
        TFoodButtonSpot& spot = buttons[static_cast<size_t>(i)];
        spot.id = ButtonEntries[static_cast<size_t>(i)].id;
        spot.food = ButtonEntries[static_cast<size_t>(i)].food;
        // The remainder gives the column and the quotient the row: entry 5, btLettuce, lands in
        // column 1 of row 1. Both x and y are the button's top left corner.
        spot.x = left + static_cast<float>(i % ButtonsPerRow) * (buttonW + BUTTON_GAP);
        spot.y = top + static_cast<float>(i / ButtonsPerRow) * (buttonH + BUTTON_GAP);
        spot.w = buttonW;
        spot.h = buttonH;
    }
    boardX = screenWidth / 2;
    // The middle of both rows together, since the board is placed by its centre.
    boardY = top + (2 * buttonH + BUTTON_GAP) / 2;
}

// The fallback also keeps the bell clickable when its picture is missing, because OverBell uses
// this size.
float TBurgerView::BellWidth() const
{
    return bellImage ? static_cast<float>(bellImage->w) : 100;
}

float TBurgerView::BellHeight() const
{
    return bellImage ? static_cast<float>(bellImage->h) : 88;
}

float TBurgerView::OrderY(int index) const
{
    return orderY + ORDER_STEP * static_cast<float>(index);
}

// Screen y grows downwards, so height is subtracted: with plateY at 400 the first piece rests at
// 390 and one 18 higher at 372.
float TBurgerView::LandingY(float landingHeight) const
{
    return plateY - LandingLift - landingHeight;
}

float TBurgerView::PieceY(const TFood& piece) const
{
    const float landing = LandingY(piece.landingHeight);
    // The timer tells height only during the fall; later the bounces reuse it, so a landed piece
    // must take the fixed position.
    if (piece.fall && !piece.onPlate)
        return EaseIn(dropFromY, landing, piece.timer);
    return landing;
}

const TGameImage* TBurgerView::FoodImage(TFoodType food) const
{
    const size_t index = static_cast<size_t>(food);
    // Bell has the value 8, one past the last picture, and gives null. The pointer stays owned by
    // foodImages.
    return index < foodImages.size() ? foodImages[index].get() : nullptr;
}

void TBurgerView::ArrowTarget(const TBurgerAssembly& game, float& x, float& y, float& rotation) const
{
    const int index = game.CurrentFoodIndex();
    // A negative index means the burger is complete, so the arrow moves from the order column to
    // half a bell height above the bell and turns to point at it.
    if (index < 0)
    {
        x = bellX + BellWidth() / 2;
        y = bellY - BellHeight() / 2;
        rotation = BellRingAngle;
        return;
    }
    x = orderX - ArrowGap;
    y = OrderY(index);
    rotation = 0;
}

void TBurgerView::Reset(const TBurgerAssembly& game)
{
    ArrowTarget(game, arrowX, arrowY, arrowRotation);
    // Start and end are equal and the timer is already 1, so the arrow stands still until its
    // target changes.
    glide = TGlide{arrowX, arrowY, arrowRotation, arrowX, arrowY, arrowRotation, 1};
    buttonGrowth.fill(0);
    buttonOver.fill(false);
    bellPressedTicks = 0;
}

void TBurgerView::Animate(const TBurgerAssembly& game, float pointerX, float pointerY, float delta)
{
    float x = 0;
    float y = 0;
    float rotation = 0;
    ArrowTarget(game, x, y, rotation);
    // A new target starts a glide from where the arrow is now, so a change in mid-glide causes no
    // jump. Exact comparison works because ArrowTarget computes the same values again while
    // nothing changes.
    if (x != glide.toX || y != glide.toY || rotation != glide.toRotation)
        glide = TGlide{arrowX, arrowY, arrowRotation, x, y, rotation, 0};
    glide.timer = std::min(1.0f, glide.timer + ARROW_STEP * delta);
    arrowX = EaseOut(glide.fromX, glide.toX, glide.timer);
    arrowY = EaseOut(glide.fromY, glide.toY, glide.timer);
    arrowRotation = EaseOut(glide.fromRotation, glide.toRotation, glide.timer);

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const TFoodButtonSpot& spot = buttons[i];
        // The left and top edges count as inside, the right and bottom ones do not. ButtonAt uses
        // the same bounds, so the highlighted button is the one a click hits.
        buttonOver[i] = pointerX >= spot.x && pointerX < spot.x + spot.w && pointerY >= spot.y &&
                        pointerY < spot.y + spot.h;
        const float step = BUTTON_GROW_STEP * delta;
        // Growth moves by the same step both ways and stays between 0 and BUTTON_GROW, so a button
        // left halfway shrinks from the size it had reached.
        buttonGrowth[i] = std::clamp(buttonGrowth[i] + (buttonOver[i] ? step : -step), 0.0f, BUTTON_GROW);
    }
    // Counts calls and ignores delta, unlike the movements above.
    if (bellPressedTicks > 0)
        --bellPressedTicks;
}

// Tests the resting rectangle, so a button's growth does not widen its click area; a point in a
// gap gives no food.
std::optional<TFoodType> TBurgerView::ButtonAt(float x, float y) const
{
    for (const TFoodButtonSpot& spot : buttons)
        if (x >= spot.x && x < spot.x + spot.w && y >= spot.y && y < spot.y + spot.h)
            return spot.food;
    return std::nullopt;
}

bool TBurgerView::OverBell(float x, float y) const
{
    return x >= bellX && x < bellX + BellWidth() && y >= bellY && y < bellY + BellHeight();
}

// Later pictures cover earlier ones, so the arrow comes last and stays on top of the pieces and
// buttons.
void TBurgerView::Draw(const TBurgerAssembly& game, float alpha) const
{
    SetAlpha(alpha);
    if (plateImage)
        plateImage->Draw(plateX, plateY);
    if (boardImage)
        boardImage->Draw(boardX, boardY);
    if (bellImage)
        bellImage->Draw(bellX + bellImage->w2, bellY + bellImage->h2, bellPressedTicks > 0 ? 1 : 0);
    DrawPlate(game, alpha);
    DrawOrder(game, alpha);
    DrawButtons(alpha);
    if (arrowImage)
    {
        SetAlpha(alpha);
        SetRotation(arrowRotation);
        arrowImage->Draw(arrowX, arrowY);
        // Rotation is shared drawing state; left set, it would turn whatever is drawn next.
        SetRotation(0);
    }
    ResetDrawState();
}

void TBurgerView::DrawPlate(const TBurgerAssembly& game, float alpha) const
{
    SetAlpha(alpha);
    // The plate is stored bottom first, so each higher piece is drawn over the one below it.
    for (const TFood& piece : game.Plate())
    {
        const TGameImage* image = FoodImage(piece.food);
        if (!image || piece.scale <= 0)
            continue;
        SetScale(piece.scale, piece.scale);
        image->Draw(PieceX(), PieceY(piece));
    }
    SetScale(1, 1);
}

void TBurgerView::DrawOrder(const TBurgerAssembly& game, float alpha) const
{
    SetAlpha(alpha);
    const std::vector<TOrderPiece>& order = game.Order();
    for (size_t i = 0; i < order.size(); ++i)
    {
        const TGameImage* image = FoodImage(order[i].food);
        // Pieces at scale 0 are skipped; a new order starts that way before it grows in.
        if (!image || order[i].scale <= 0)
            continue;
        SetScale(order[i].scale, order[i].scale);
        image->Draw(orderX, OrderY(static_cast<int>(i)));
    }
    SetScale(1, 1);
}

void TBurgerView::DrawButtons(float alpha) const
{
    SetAlpha(alpha);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const TFoodButtonSpot& spot = buttons[i];
        const float grow = 1 + buttonGrowth[i];
        const float centreX = spot.x + spot.w / 2;
        const float centreY = spot.y + spot.h / 2;
        // Drawing around the centre lets the button grow evenly on its sides.
        SetScale(grow, grow);
        if (const TGameImage* plate = (buttonOver[i] ? buttonOverImage : buttonImage).get())
            plate->Draw(centreX, centreY);
        if (const TGameImage* food = FoodImage(spot.food))
        {
            // The food grows along with its button: at a growth of 0.1 its scale is 1.1 * 0.55 =
            // 0.605.
            SetScale(grow * ButtonFoodScale, grow * ButtonFoodScale);
            food->Draw(centreX, centreY - 2);
        }
    }
    SetScale(1, 1);
}
