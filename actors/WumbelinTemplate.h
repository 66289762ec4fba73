#pragma once
// The creature's object template "Main/WumbelinController": a root object with
// the creature component and its hit area (pivot at the bottom centre between
// the feet), and six part objects, each a clip player with a clip controller on
// the sorting layer "Wumbelin". The parts are made back to front (feet, body,
// eyes, nose behind, nose, hair), so within one sorting order they stack in
// that order and two creatures never interleave their parts.
namespace wbn::platform {
class TemplateRegistry;
}

namespace wbn {

void RegisterWumbelinTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
