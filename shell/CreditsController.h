#pragma once
// The credits panel of the journey map. It scrolls the credits ("Main/Credits",
// as pages of rich text) up over the screen as a chain of text boxes made from
// "Map/CreditsTextBox", while the credits music plays; after the last box has
// left it fades the music out over 2 s and closes. The close button works at any
// time but during the fade. The screen is kept from sleeping only while the
// credits run.
//
// Box positions are in the text container's own units: 0 is its top edge (the
// top of the screen) and a new box starts with its top at the template's place,
// NEW_BOX_Y, just below the screen. A box whose lower edge is above 0 is gone.
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class CreditsController : public platform::Component {
public:
    static constexpr const char* TEXT_BOX_TEMPLATE = "Map/CreditsTextBox";
    static constexpr const char* MUSIC = "audio/music/Credits";
    // Where a new box's top starts, and the line its predecessor's lower edge must pass first.
    static constexpr float NEW_BOX_Y = -1700;
    static constexpr int FADE_STEPS = 10;
    static constexpr float FADE_STEP_SECONDS = 0.2f;

    // Set in the scene builder.
    platform::Ref<platform::GameObject> _textContainer;
    float _textHeight = 0;  // not read
    float _speed = 125;
    bool _startMusic = false;  // not read

    void Update() override;
    // Leaving the credits in any way (a module change too) lets the screen sleep again.
    void OnDisable() override;

    void Show();
    void Hide();
    void OnCloseButton();
    void Init();
    void AddNextTextBox();
    void RemoveTopTextBox();
    void BeginFadeOut();
    void PlayMusic();

    bool IsVisible() const;
    bool canSkip() const { return _canSkip; }
    const std::vector<platform::Ref<platform::Text>>& activeTextBoxes() const { return _activeTextBoxes; }
    const std::vector<std::string>& creditsData() const { return _creditsData; }
    int nextDataIndex() const { return _nextDataIndex; }
    // A box's top and lower edge in the container's units.
    static float TopOf(const platform::Text* box);
    static float LowerEdgeOf(const platform::Text* box);

private:
    platform::Routine FadeOut();
    void DestroyBoxes();

    bool _initialised = false;
    std::vector<std::string> _creditsData;
    std::vector<platform::Ref<platform::Text>> _activeTextBoxes;
    int _nextDataIndex = 0;
    bool _canSkip = true;
    bool _keepingAwake = false;
};

}  // namespace wbn
