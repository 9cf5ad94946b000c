#pragma once
// The car gallery: the game's cars built from the generated layout files, the
// way the selection scene, the garage and the race build them, side by side in
// one scene for people to look at.
//
//   heroes page:    every hero seated in its default car ("DefaultCar.ccbi",
//                   the default body and wheels, the hero and motor 1
//                   skeletons); the seven other bodies, each in its own
//                   colour; then every wheel, motor (skeleton) and accessory
//                   (skeleton where one exists)
//   opponents page: the ten computer cars "CompCars/CompCar-%i.ccbi", each
//                   with a hero, its motor and accessory skeletons hung in
//
// Needs FileUtils' search paths and AppManager's spineFolder/assetScale set
// as the game's start-up sets them.
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Scene;
}

namespace tq::cargallery {

enum class Page { Heroes, Opponents };

/// A page by name ("heroes", "opponents"); false for any other name.
bool pageFromName(const std::string& name, Page& out);

/// The page as a scene of the design size.
eng::Scene* buildScene(Page page, const eng::Size& design);

}  // namespace tq::cargallery
