#pragma once
// Random ambient one-shots every 3 to 4 seconds of game time from the current
// module's list, while the player's music is on.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/Module.h"
#include "platform/object/Object.h"
#include "shell/SingleInstance.h"

namespace wbn {

class AmbientSoundController : public SingleInstance<AmbientSoundController> {
public:
    struct AmbientModule {
        Module m = Module::Map;
        std::vector<std::string> sounds;  // file names under "audio/ambient/"
    };

    static constexpr const char* AMBIENT_FOLDER = "audio/ambient/";

    float volume = 1;
    std::vector<AmbientModule> _moduleSounds;

    void Start() override;
    void Update() override;

    void BeginForModule(Module m);
    void StopModule();
    void StopAll();
    void SetNewTargetTime();

    bool running() const { return _running; }
    double targetTime() const { return _targetTime; }

    // The ambient lists from their data asset: {"modules": [{"m": "Map", "sounds": ["Birds"]}]}.
    [[nodiscard]] static std::vector<AmbientModule> ListsFromJson(const nlohmann::json& json);

private:
    void PlayAmbient(const std::string& name);

    double _targetTime = 0;
    static constexpr float _minInterval = 3.0f;
    static constexpr float _maxInterval = 4.0f;
    bool _running = false;
    std::vector<std::string> _soundsForThisModule;
};

}  // namespace wbn
