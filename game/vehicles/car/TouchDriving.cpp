/*
 * Samples the on-screen touch controls for the vehicle drivers. Read takes a snapshot of what is
 * held, while Down and Up ask the button panel for press and release edges. Each call looks the
 * active controls up again, so no pointer is kept between frames.
 */
#include "game/vehicles/car/TouchDriving.h"

#include "game/core/MobileTouchButtons.h"

namespace qor {

namespace {
bool Held(const engine::Ref<MultiTouchButton>& b) {
  const MultiTouchButton* button = b.Get();
  return button && button->IsPressed();
}
}  // namespace

MobileMultiTouchButtons* TouchDriving::Buttons() { return MobileMultiTouchButtons::FindActive(); }

TouchDriving TouchDriving::Read() {
  TouchDriving t;
  if (const MobileMoveButtons* arrows = MobileMoveButtons::FindActive()) {
    t.present = true;
    t.left = Held(arrows->btnLeft);
    t.right = Held(arrows->btnRight);
    t.up = Held(arrows->btnUp);
    t.down = Held(arrows->btnDown);
  }
  // Either control alone sets present; the fields of the other then stay false.
  if (const MobileMultiTouchButtons* buttons = Buttons()) {
    t.present = true;
    t.fire1 = buttons->GetButtonPressed("Fire1");
    t.fire2 = buttons->GetButtonPressed("Fire2");
    t.fire3 = buttons->GetButtonPressed("Fire3");
  }
  return t;
}

bool TouchDriving::Down(const char* button) {
  MobileMultiTouchButtons* b = Buttons();
  return b && b->GetButtonDown(button);
}

bool TouchDriving::Up(const char* button) {
  MobileMultiTouchButtons* b = Buttons();
  return b && b->GetButtonUp(button);
}

}  // namespace qor
