// The title screen's face while no hero exists: a name box and a confirm
// button, and, when a hero was kept from the last game, the panel offering
// to continue it. Confirming a name while a hero is kept first asks whether
// to abandon it. The box takes names of up to hero_name::MAX_CHARACTERS
// characters and says so for a while when it refuses more; blanks around a
// name are dropped on confirm.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class EditBox;
class Label;
class Menu;
class Node;
}  // namespace engine

class KeptHeroPanel;

class CreationFace {
public:
    // Every text button made after this face is this size.
    static constexpr int MENU_FONT_SIZE = 40;

    // `layer` is the title layer, which owns the face's nodes.
    explicit CreationFace(engine::Node& layer) : layer_(layer) {}

    // The confirm button calls `onItem` with itself as the sender.
    void build(const engine::Size& visible, const engine::MenuItem::Callback& onItem);
    // The confirm button was pressed.
    void confirmName();

private:
    void addNameLimit(const engine::Vec2& centre);
    void showNameLimit();
    void addKeptHeroPanel();
    void continueKeptHero();
    void enable(bool enabled);
    static void createHero(const std::string& name);

    engine::Node& layer_;
    // The layer's children, made by build; they live as long as the layer,
    // which holds this face.
    engine::EditBox* nameBox_ = nullptr;
    engine::Label* nameLimit_ = nullptr;
    engine::Menu* confirmMenu_ = nullptr;
    KeptHeroPanel* keptHeroPanel_ = nullptr;  // none without a kept hero or a notice
};
