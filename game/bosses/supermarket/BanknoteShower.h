#pragma once

namespace engine {
class Object;
}

namespace qor {

class Character;

/// Tango's payment made visible: `count` copies of the banknote template leap from where the
/// template stands (by the boss) up over the paid man, flutter down to the floor and blink away.
/// Returns how many notes were thrown (0 without a template or a man).
int ThrowBanknotes(const engine::Object* banknoteTemplate, Character* paid, int count = 30);

}  // namespace qor
