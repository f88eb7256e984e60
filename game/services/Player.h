#pragma once
#include <string>

#include "engine/base/Event.h"

namespace qor {

/// One of the two player slots: who drives it and which hero it drives.
class Player {
 public:
  enum class CONTROLLER { CPU = 0, KEYBOARD = 1, GAMEPAD = 2 };
  enum class CHARACTER { NONE = 0, AUTO = 1, GORM = 2, VALIX = 3 };
  using PLAYEREVENT = engine::Event<>;

  explicit Player(int id) : _id(id) {}

  /// The slot number, also the input-mapping player a human on this slot reads.
  [[nodiscard]] int ID() const { return _id; }
  [[nodiscard]] CONTROLLER controller() const { return _controller; }
  [[nodiscard]] CHARACTER character() const { return _character; }
  /// The user bound to the slot (none is ever bound: empty).
  [[nodiscard]] const std::string& user() const { return _user; }

  /// Raised after every binding is applied.
  PLAYEREVENT OnChange;

  [[nodiscard]] static const char* ControllerName(CONTROLLER c);
  [[nodiscard]] static const char* CharacterName(CHARACTER c);

  /// Stores the choice, then applies it (`user` is kept only as text: no user is ever bound).
  void Bind(const std::string& user, CONTROLLER controller, CHARACTER character);
  /// Gives the slot's hero a commander of the slot's kind when a level is loaded; raises OnChange.
  void ApplyCurrentBind();
  [[nodiscard]] std::string ToString() const;

 private:
  int _id;
  std::string _user;
  CONTROLLER _controller = CONTROLLER::CPU;
  CHARACTER _character = CHARACTER::NONE;
};

}  // namespace qor
