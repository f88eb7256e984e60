/*
 * Puts a slot's choice of hero and driver into effect by handing that hero a commander, either
 * computer-run or human. Binding stores the choice before applying it, so the same choice can be
 * applied again later, for instance once a level with heroes exists. Listeners are told after each
 * application, even when there was no hero to take it.
 */
#include "game/services/Player.h"

#include "engine/base/Log.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/core/LevelManager.h"

namespace qor {

const char* Player::ControllerName(CONTROLLER c) {
  switch (c) {
    case CONTROLLER::CPU: return "CPU";
    case CONTROLLER::KEYBOARD: return "KEYBOARD";
    case CONTROLLER::GAMEPAD: return "GAMEPAD";
  }
  // Reached only by a value outside the enum, such as one cast from a number; it then reads as
  // CPU.
  return "CPU";
}

const char* Player::CharacterName(CHARACTER c) {
  switch (c) {
    case CHARACTER::NONE: return "NONE";
    case CHARACTER::AUTO: return "AUTO";
    case CHARACTER::GORM: return "GORM";
    case CHARACTER::VALIX: return "VALIX";
  }
  return "NONE";
}

void Player::Bind(const std::string& user, CONTROLLER controller, CHARACTER character) {
  _user = user;
  _controller = controller;
  _character = character;
  ApplyCurrentBind();
}

void Player::ApplyCurrentBind() {
  engine::Log::Info("PLAYER" + std::to_string(_id) + " " + CharacterName(_character) + " " +
                    ControllerName(_controller) + "  ");
  if (LevelManager::exists()) {
    LevelManager* level = LevelManager::instance();
    // Any choice but GORM (NONE and AUTO too) drives VALIX.
    Character* hero = level ? (_character == CHARACTER::GORM ? level->gorm : level->valix).Get() : nullptr;
    if (hero) {
      if (_controller == CONTROLLER::CPU) {
        // The computer partner runs the same chart whichever hero it drives.
        hero->SetCommander<CharacterCommander_CPU>()->AI_FC_TemplateName = "Valix/Main";
      } else {
        hero->SetCommander<CharacterCommander_PLAYER>()->playerID = _id;
      }
    }
  }
  OnChange.Raise();
}

// A new slot with id 0 gives "[ ID:0 ][ U: ][ CPU ][ NONE ]".
std::string Player::ToString() const {
  return std::string("[ ID:") + std::to_string(_id) + " ][ U:" + _user + " ][ " + ControllerName(_controller) +
         " ][ " + CharacterName(_character) + " ]";
}

}  // namespace qor
