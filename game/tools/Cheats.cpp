/*
 * Tests each chord as one key held plus an edge of the other, so a chord kept down for many frames
 * reports true in a single one of them.
 */
#include "game/tools/Cheats.h"

#include "engine/input/Input.h"

namespace qor {

using engine::Input;
using engine::KeyCode;

bool Cheats::OnHideGUI() { return Input::GetKey(KeyCode::LeftControl) && Input::GetKeyUp(KeyCode::H); }

bool Cheats::OnHideHUD() { return Input::GetKey(KeyCode::LeftShift) && Input::GetKeyUp(KeyCode::H); }

bool Cheats::OnKillAllEnemies() { return enabled && Input::GetKey(KeyCode::Z) && Input::GetKeyDown(KeyCode::M); }

bool Cheats::OnUnlockAll() { return enabled && Input::GetKey(KeyCode::U) && Input::GetKeyDown(KeyCode::N); }

bool Cheats::OnLog() { return enabled && Input::GetKey(KeyCode::Z) && Input::GetKeyDown(KeyCode::X); }

}  // namespace qor
