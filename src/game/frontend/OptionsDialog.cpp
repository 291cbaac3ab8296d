/*
 * Lets the player change volumes, display switches and card designs, applying each change as soon
 * as it is made. Create builds the pictures and the menu, MenuPosition places the buttons and
 * creates the sliders, and Manage then offers each frame to the sliders, Escape, the toggles, the
 * card choices, credits and OK in turn. Settings live in Game and in the player's SaveData, and
 * the check marks are refreshed from there. Only OK writes the profile and the ini; Escape closes
 * without writing, though changes already applied stay in effect.
 */
#include "game/frontend/OptionsDialog.h"

#include "framework/core/Channel.h"
#include "framework/core/Drawing.h"
#include "framework/core/Game.h"
#include "framework/core/GameSound.h"
#include "framework/core/KeyTables.h"
#include "framework/core/MousePointer.h"
#include "framework/core/SoundBank.h"
#include "framework/core/Screen.h"
#include "framework/core/StateWriter.h"
#include "framework/resources/ImageBank.h"
#include "framework/resources/Profile.h"
#include "framework/widgets/Menu.h"
#include "framework/widgets/Slider.h"
#include "game/campaign/Player.h"
#include "game/frontend/FrontendKit.h"

#include <algorithm>

namespace
{
constexpr TColor Teal{40, 105, 105, 1.0f};
constexpr float TitleTop = 26;
constexpr float SliderTop = 88; // below the panel's top edge
constexpr float SliderRow = 44;
constexpr float CardLabelsTop = 322; // below the panel's top edge
constexpr float FrontsMiddle = 150;   // from the panel's left edge
constexpr float BacksMiddle = 420;
constexpr float CardScale = 0.5f;
constexpr int CardWidth = 102;
constexpr int CardHeight = 146;
constexpr TColor ChosenTint{100, 100, 255, 1.0f};

} // namespace

std::shared_ptr<TOptionsDialog> TOptionsDialog::Create(TPlayer& player)
{
    auto dialog = std::shared_ptr<TOptionsDialog>(new TOptionsDialog(player));
    const TGameImageRef picture = TGameImage::Create(Game->ImagePath + "gui/options.png", -1, 0);
    dialog->Init("", picture, 0, 0, 0, 0);
    dialog->SetTransitions(300, 250, 0.75f, 1, 0, 0);
    dialog->DrawHighlight = 0; // the board picture has its own rim
    // Has to be set before MenuCreate, which removes the aspect ratio button when this is 0.
    dialog->showAspectRatio = Game->DriverDX9 || Game->Driver == 1 ? 1 : 0;
    dialog->fronts = TGameImage::CreateAuto(Game->ImagePath + "cards/cardAtlas1.png", CardWidth, CardHeight, 0, 52,
                                            -1, 1);
    dialog->fronts2 = TGameImage::CreateAuto(Game->ImagePath + "cards/cardAtlas2.png", CardWidth, CardHeight, 0,
                                             52, -1, 1);
    for (int back = 1; back <= 4; ++back)
        dialog->backs[static_cast<size_t>(back - 1)] =
            TGameImage::Create(Game->ImagePath + "cards/backcard" + std::to_string(back) + ".png", -1, 1);
    dialog->MenuCreate();
    return dialog;
}

void TOptionsDialog::MenuCreate()
{
    Menu = LoadMenuFile("options.xml");
    // Removed before MenuPosition records the homes, because those are matched to the buttons by
    // index.
    if (!showAspectRatio)
        if (const auto button = Menu->FindButton("AspectRatio"))
            Menu->Buttons.erase(std::find(Menu->Buttons.begin(), Menu->Buttons.end(), button));
    ReloadToggles();
}

void TOptionsDialog::MenuPosition()
{
    if (!Menu)
        return;
    // The menu file places the buttons relative to the panel's top-left corner.
    if (homes.empty())
        for (const auto& button : Menu->Buttons)
            homes.emplace_back(button->x, button->y);
    for (size_t i = 0; i < Menu->Buttons.size() && i < homes.size(); ++i)
        Menu->Buttons[i]->MoveTo(static_cast<float>(x) + homes[i].first, static_cast<float>(y) + homes[i].second);
    const float left = static_cast<float>(Game->NormalWidth) / 2.0f + 5;
    const float top = static_cast<float>(y) + SliderTop;
    // Created once and filled from the current volumes; later calls only move the sliders and keep
    // the values the player has set.
    if (!SoundSlider)
    {
        SoundSlider = TSlider::CreateSpecial("gui/slider_bar", "gui/slider", left, top, 8, "sound", 10);
        MusicSlider = TSlider::CreateSpecial("gui/slider_bar", "gui/slider", left, top + SliderRow, 8, "music", 10);
        SoundSlider->SetValue(Game->SoundVolume);
        MusicSlider->SetValue(Game->MusicVolume);
    }
    SoundSlider->x = MusicSlider->x = left;
    SoundSlider->y = top;
    MusicSlider->y = top + SliderRow;
    SoundSlider->SetValue(SoundSlider->Value);
    MusicSlider->SetValue(MusicSlider->Value);
    TDialog::MenuPosition();
}

// Any non-zero state counts as checked. A button that is not in the menu, such as a removed
// AspectRatio, is passed over.
void TOptionsDialog::ReloadToggleButton(const std::string& button, int state)
{
    if (const auto found = Menu ? Menu->FindButton(button) : nullptr)
        found->checked = state ? 1 : 0;
}

void TOptionsDialog::ReloadToggles()
{
    ReloadToggleButton("fullscreen", Game->FullScreen);
    ReloadToggleButton("widescreen", Game->WideScreen);
    ReloadToggleButton("AspectRatio", Game->AspectRatioMode);
    ReloadToggleButton("systemcursor", player.SaveData.cursor);
    ReloadToggleButton("AUTOFINISH", player.SaveData.autoFinish);
}

void TOptionsDialog::ClickSound()
{
    if (const auto click = Game->SoundBank->Find("buttonclick"))
        PlayDialogSound(click);
}

// Either atlas is loaded under the same bank name, "cards1", so code that looks the cards up need
// not know which set was chosen. An out-of-range number is clamped: 0 loads set 1 and 5 loads set
// 2.
void TOptionsDialog::LoadCardFront(int set)
{
    Game->ImageBank->LoadAnim("cards/cardAtlas" + std::to_string(std::clamp(set, 1, 2)), CardWidth, CardHeight, 0,
                              52, -1, 1, "cards1");
}

void TOptionsDialog::LoadCardBack(int back)
{
    Game->ImageBank->Load("cards/backcard" + std::to_string(std::clamp(back, 1, 4)), "backcard", -1, 1);
}

void TOptionsDialog::SetFront(int set)
{
    // Clamped before it is stored, so SaveData never receives a set that has no atlas.
    set = std::clamp(set, 1, 2);
    player.SaveData.cardsImage = set;
    // The new image must be in the bank before the hook tells the table to take it up.
    LoadCardFront(set);
    if (ResetCardImages)
        ResetCardImages();
}

// Works like SetFront, with four designs to choose from and the bank name "backcard".
void TOptionsDialog::SetBack(int back)
{
    back = std::clamp(back, 1, 4);
    player.SaveData.backcardImage = back;
    LoadCardBack(back);
    if (ResetCardImages)
        ResetCardImages();
}

void TOptionsDialog::ManageSliders()
{
    if (MusicSlider->Manage())
        Game->MusicSetVolume(MusicSlider->Value, 0);
    if (SoundSlider->Manage())
    {
        Game->SoundSetVolume(SoundSlider->Value, 0);
        const auto click = Game->SoundBank->Find("buttonclick");
        // The sample click lets the player hear the new volume. It waits until the previous one
        // has finished, otherwise dragging the slider would restart it on every change.
        if (click && (!ChannelClick || !ChannelClick->IsPlaying()))
            Game->GameSoundPlay(ChannelClick, *click, 0);
    }
}

bool TOptionsDialog::ManageToggles()
{
    if (Menu->Clicked("fullscreen"))
        Game->ToggleFullScreen();
    else if (Menu->Clicked("widescreen"))
        Game->ToggleWideScreen();
    else if (Menu->Clicked("AspectRatio"))
        Game->ToggleAspectRatioMode();
    else if (Menu->Clicked("systemcursor"))
    {
        Game->ToggleSystemPointer();
        // Read back from the pointer after the switch, so the saved value matches the mode really
        // in use.
        player.SaveData.cursor = Game->Mouse->useSystemPointer ? 1 : 0;
    }
    else if (Menu->Clicked("AUTOFINISH"))
        player.SaveData.autoFinish = player.SaveData.autoFinish ? 0 : 1;
    else
        return false;
    // The marks are set from the resulting state and not from the click, so a switch that did not
    // take effect shows as unchanged.
    ReloadToggles();
    return true;
}

// Tests the buttons front1, front2 and back1 to back4 and handles at most one per frame; true
// tells Manage that the frame is used up.
bool TOptionsDialog::ManageCards()
{
    for (int set = 1; set <= 2; ++set)
        if (Menu->Clicked("front" + std::to_string(set)))
        {
            SetFront(set);
            return true;
        }
    for (int back = 1; back <= 4; ++back)
        if (Menu->Clicked("back" + std::to_string(back)))
        {
            SetBack(back);
            return true;
        }
    return false;
}

// Needs both sliders, so MenuPosition must have run. The volumes are set from the sliders before
// IniUpdate, and the profile is written only when SaveProfileOnOK allows it and a profile is
// loaded.
int TOptionsDialog::OK()
{
    if (SaveProfileOnOK && Game->CurrentProfile)
        player.WriteProfile(Game->CurrentProfile.get());
    Game->SoundSetVolume(SoundSlider->Value, 0);
    Game->MusicSetVolume(MusicSlider->Value, 0);
    Game->IniUpdate(1);
    return Close(1);
}

int TOptionsDialog::Manage()
{
    if (!ManageCore())
        return 0;
    // Comes before the transition test: once the dialog is inactive, the result given to Close is
    // what the caller gets.
    if (!Active)
        return CloseResult;
    if (Transitioning || !Menu)
        return 0;
    timer += Delta();
    ManageSliders();
    if (KeyHit(Key::Escape))
    {
        ClickSound();
        return Close(1);
    }
    if (ManageToggles() || ManageCards())
        return 0;
    if (Menu->Clicked("credits") && ShowCredits && creditScreenDestination)
    {
        // Both flags are set before the hook, so they are already in place on the play screen when
        // the change to the credits begins. The dialog stays open, as 0 is returned.
        creditScreenDestination->StopKill = 1;
        creditScreenDestination->StopInit = 1;
        ShowCredits(*creditScreenDestination);
        return 0;
    }
    if (Menu->Clicked("ok"))
        return OK();
    return 0;
}

// Paints the card pictures at the centres of their buttons, which are recognised by name; buttons
// with other names leave picture empty and are skipped.
void TOptionsDialog::DrawCardChoices() const
{
    SetBlend(TBlend::Alpha);
    SetAlpha(Alpha);
    for (const auto& button : Menu->Buttons)
    {
        const std::string& name = button->name;
        TGameImageRef picture;
        int frame = 0;
        bool chosen = false;
        if (name == "FRONT1" || name == "FRONT2")
        {
            const int set = name.back() - '0';
            picture = set == 1 ? fronts : fronts2;
            frame = 2 * 13; // the ace of hearts
            // The digit in the name is the design number: BACK3 uses backs[2] and is marked when
            // backcardImage is 3. The length test keeps name[4] in range and shuts out longer
            // names.
            chosen = player.SaveData.cardsImage == set;
        }
        else if (name.size() == 5 && name.rfind("BACK", 0) == 0 && name[4] >= '1' && name[4] <= '4')
        {
            picture = backs[static_cast<size_t>(name[4] - '1')];
            chosen = player.SaveData.backcardImage == name[4] - '0';
        }
        if (!picture)
            continue;
        const float middleX = button->x + static_cast<float>(button->w) / 2.0f;
        const float middleY = button->y + static_cast<float>(button->h) / 2.0f;
        // A tinted copy a quarter larger goes underneath as a frame. The card is 102 * 0.5 = 51
        // wide and the copy 63.75, so about 6 pixels show on each side.
        if (chosen)
        {
            SetColor(ChosenTint.r, ChosenTint.g, ChosenTint.b);
            SetScale(CardScale * 1.25f, CardScale * 1.25f);
            picture->Draw(middleX, middleY, frame);
            // Back to white, or the card drawn on top and those after it would be tinted too.
            SetColor(255, 255, 255);
        }
        SetScale(CardScale, CardScale);
        picture->Draw(middleX, middleY, frame);
    }
    ResetDrawState();
}

int TOptionsDialog::Draw()
{
    if (!TDialog::Draw())
        return 0;
    const float centre = static_cast<float>(x + w / 2) + OffsetX;
    const float top = static_cast<float>(y) + OffsetY;
    DrawCentredText("XLARGEBUTTONFONT", FrontText("OPTIONS_TITLE"), centre, top + TitleTop, Teal, Alpha, true);
    // Measured from the middle of the normal area, as the sliders are, and not from the panel: a
    // NormalWidth of 1000 gives 370, with the sliders starting at 505.
    const float labelX = static_cast<float>(Game->NormalWidth) / 2.0f - 200 + 70;
    DrawCentredText("MAINBUTTONFONT", FrontText("SOUND"), labelX, SoundSlider->y + OffsetY, Teal, Alpha, false);
    DrawCentredText("MAINBUTTONFONT", FrontText("MUSIC"), labelX, MusicSlider->y + OffsetY, Teal, Alpha, false);
    SoundSlider->Alpha = MusicSlider->Alpha = Alpha;
    SoundSlider->Draw();
    MusicSlider->Draw();
    DrawCentredText("SMALLBUTTONFONT", FrontText("CARD_FRONTS"), static_cast<float>(x) + OffsetX + FrontsMiddle,
                    top + CardLabelsTop, Teal, Alpha, false);
    DrawCentredText("SMALLBUTTONFONT", FrontText("CARD_BACKS"), static_cast<float>(x) + OffsetX + BacksMiddle,
                    top + CardLabelsTop, Teal, Alpha, false);
    DrawCardChoices();
    return 1;
}

void TOptionsDialog::Kill()
{
    // With the sliders gone, DescribeState falls back to the volumes held by Game.
    SoundSlider.reset();
    MusicSlider.reset();
    TDialog::Kill();
}

void TOptionsDialog::DescribeState(TStateWriter& state) const
{
    // The slider's value and the volume in force are reported separately, so a script can compare
    // the two. Without a slider both come from Game.
    state.Add("options.sound", SoundSlider ? SoundSlider->Value : Game->SoundVolume);
    state.Add("options.music", MusicSlider ? MusicSlider->Value : Game->MusicVolume);
    state.Add("options.soundVolume", Game->SoundVolume);
    state.Add("options.musicVolume", Game->MusicVolume);
    state.Add("options.fullscreen", Game->FullScreen);
    state.Add("options.widescreen", Game->WideScreen);
    // The value -1 means the setting is not offered here.
    state.Add("options.aspectRatio", showAspectRatio ? Game->AspectRatioMode : -1);
    state.Add("options.systemcursor", player.SaveData.cursor);
    state.Add("options.autofinish", player.SaveData.autoFinish);
    state.Add("options.front", player.SaveData.cardsImage);
    state.Add("options.back", player.SaveData.backcardImage);
    if (SoundSlider)
    {
        // Written as "x y width" with the position cut to whole pixels, for example "505 188 200".
        // Testing SoundSlider covers MusicSlider as well, because the two are created and released
        // together.
        state.Add("slider.sound", std::to_string(static_cast<int>(SoundSlider->x)) + " " +
                                      std::to_string(static_cast<int>(SoundSlider->y)) + " " +
                                      std::to_string(SoundSlider->w));
        state.Add("slider.music", std::to_string(static_cast<int>(MusicSlider->x)) + " " +
                                      std::to_string(static_cast<int>(MusicSlider->y)) + " " +
                                      std::to_string(MusicSlider->w));
    }
    if (Menu)
        DescribeMenu(state, *Menu);
}
