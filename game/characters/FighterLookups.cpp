#include "game/characters/FighterLookups.h"

namespace qor::fighterlookups {

namespace {

void Add(std::vector<Name>& out, Kind kind, unsigned who, std::initializer_list<const char*> names,
         const char* clip = "") {
  for (const char* n : names) out.push_back({kind, n, who, clip});
}

// "prefix_intro", "prefix_loop", "prefix_outro": the three-part clips of blocks and dodges.
void AddThreePart(std::vector<Name>& out, unsigned who, std::initializer_list<const char*> prefixes) {
  for (const char* p : prefixes)
    for (const char* end : {"_intro", "_loop", "_outro"}) out.push_back({Kind::Clip, std::string(p) + end, who, ""});
}

std::vector<Name> Build() {
  std::vector<Name> n;
  // Attacks forced by name: selectors, director rules, states.
  Add(n, Kind::Attack, HEROES, {"Push", "KickFromGround", "Kick"});
  Add(n, Kind::Attack, GORM, {"Batman", "AutoFist", "Disarm", "BackJab", "Scrum", "Shove"});
  Add(n, Kind::Attack, VALIX,
      {"Stick_Kick", "HeavySlap", "HammerFist", "HammerFist_DOUBLE", "FistUR", "BlockFist", "Run_Kick",
       "DoubleKickBack", "Blocked_Kick", "Blocked_Flip", "Blocked_Stepon", "Slap", "VerorSequence"});
  Add(n, Kind::Attack, ENEMY | MUSCLED, {"BlockF", "BlockB"});
  Add(n, Kind::Attack, FAT, {"Charge", "Slap"});
  // The specials the director forces play their own class, which the victims' reactions follow.
  Add(n, Kind::AttackClass, GORM, {"AutoFist"}, "CharacterAttack_AUTOFIST");
  Add(n, Kind::AttackClass, GORM, {"Disarm"}, "CharacterAttack_DISARM");
  Add(n, Kind::AttackClass, GORM, {"Batman"}, "CharacterAttack_BATMAN");
  Add(n, Kind::AttackClass, GORM, {"Veror"}, "CharacterAttack_VEROR");
  Add(n, Kind::AttackClass, GORM, {"Shove"}, "CharacterAttack_SHOVE");
  Add(n, Kind::AttackClass, VALIX, {"BlockFist"}, "CharacterAttack_BLOCKED_FIST");
  Add(n, Kind::AttackClass, VALIX, {"Run_Kick"}, "CharacterAttack_RUNKICK");
  Add(n, Kind::AttackClass, ENEMY | MUSCLED, {"BlockF", "BlockB"}, "CharacterAttack_BLOCK");
  Add(n, Kind::AttackClass, FAT, {"Charge"}, "CharacterAttack_ENEMYFAT_RUNCHARGE");
  // Names the states look up in the selector's current set (no stand-in may answer them): the
  // block's back kick and the wall kick, the kick up from the ground, the climb's kick, the scrum.
  Add(n, Kind::SetAttack, VALIX, {"DoubleKickBack", "KickFromGround", "Kick", "Push"}, "standardSet");
  Add(n, Kind::SetAttack, VALIX, {"DoubleKickBack", "Push"}, "stickInHandSet");
  Add(n, Kind::SetAttack, VALIX, {"DoubleKickBack", "Push"}, "panItemInHandSet");
  Add(n, Kind::SetAttack, VALIX, {"Blocked_Kick"}, "blockedSet");
  Add(n, Kind::SetAttack, GORM, {"Scrum", "Kick", "Push"}, "standardSet");
  Add(n, Kind::SetAttack, GORM, {"Push"}, "bigItemInHandSet");
  Add(n, Kind::SetAttack, GORM, {"Push"}, "panItemInHandSet_R");
  Add(n, Kind::SetAttack, GORM, {"Push"}, "panItemInHandSet_L");

  // Clips every fighter's shared states play.
  Add(n, Kind::Clip, ALL, {"idle", "walk", "hit", "hit_high", "hit_low", "stunned", "standup", "dead", "run"});
  // Heroes: standing, walking and running, throws, jumps, ladders, knocked down and revived, held.
  Add(n, Kind::Clip, HEROES,
      {"idle_fight",
       "idle_catch",
       "idleHeadFlip",
       "walkback",
       "walk2run",
       "run2walk",
       "runFlip",
       "hit_back",
       "throw_R",
       "throw_R_charge",
       "throw_L",
       "throw_L_charge",
       "throw_R_enemy",
       "throw_R_enemy_charge",
       "jump_horizontal_intro",
       "jump_horizontal_loop",
       "jump_horizontal_outro",
       "fall_intro",
       "fall_loop",
       "ladder_up",
       "ladder_exit",
       "stunned_dead",
       "stunnedRes",
       "help_friend",
       "blocked",
       "blocked_hit"});
  // The first hero stands up from a timed knock-down (no side suffix for him).
  Add(n, Kind::Clip, GORM, {"stunned_standup"});
  // The climb state's clips (bars, boxes, walls), with the bar loops' "END" frame event.
  Add(n, Kind::Clip, HEROES,
      {"climb_jump", "climb_wall_jump", "climb_box_jump", "jump_box", "climb_end", "climb_abort", "climb_jump_R_fall",
       "climb_jump_R_climb", "climb_loop_R-", "climb_loop_R+", "climb_loop_RR-", "climb_loop_RR+", "climb_loop_L-",
       "climb_loop_L+", "climb_loop_LL-", "climb_loop_LL+"});
  for (const char* loop : {"climb_loop_R-", "climb_loop_R+", "climb_loop_RR-", "climb_loop_RR+", "climb_loop_L-",
                           "climb_loop_L+", "climb_loop_LL-", "climb_loop_LL+"})
    Add(n, Kind::Event, HEROES, {"END"}, loop);
  AddThreePart(n, GORM, {"blocks1", "blocks2", "scrum"});
  AddThreePart(n, VALIX, {"block", "dodge_R", "dodge_L"});
  Add(n, Kind::Clip, VALIX,
      {"dodge_B", "dodge_front", "step_side_up", "step_side_down", "jumpHorse", "throw", "push", "throw_up", "catch_up",
       "run_kick", "stunnedFront", "stunnedBack", "stunnedFront_dead", "stunnedBack_dead", "stunnedFront_standup",
       "stunnedBack_standup"});
  // Enemies: hit reactions on the HITTED slot, stuns and falls, idles and walks, being carried.
  Add(n, Kind::Clip, ENEMY,
      {"hit_push",
       "hit90_intro",
       "hit90_loop",
       "hit90_outro",
       "hitDouble_intro",
       "hitDouble_loop",
       "hitDouble_outro",
       "hit_hand",
       "hit_step_on",
       "hit_blocked_fist",
       "fistDisarmed_intro",
       "fistDisarmed_loop",
       "fistDisarmed_outro",
       "autoFist_intro",
       "autoFist_loop",
       "pungiball",
       "block_F_hit",
       "block_B_hit",
       "idle_fight",
       "idle_fight2",
       "idle_fight3",
       "idle_stunned",
       "lookUp",
       "walk_aching",
       "angelFall",
       "backFlip",
       "flipFall",
       "pigeonFall",
       "doubleFlipFall",
       "standUp",
       "standUp_turn",
       "picked_turn",
       "picked_up",
       "picked_loop",
       "picked_flying",
       "picked_falling"});
  // The duel's gun clips, played on whichever hero a human holds.
  Add(n, Kind::Clip, HEROES, {"gun_intro", "gun_multishoot", "gun_outro"});
  Add(n, Kind::Clip, FAT | MUSCLED, {"fall"});
  Add(n, Kind::Clip, FAT, {"idle_fight", "stop", "throwed", "throwing"});
  Add(n, Kind::Clip, MUSCLED, {"throw_front", "throw_back", "block_F_hit", "block_B_hit"});

  // Frame events the states and attacks wait for.
  Add(n, Kind::Event, ALL, {"STEP0", "STEP1"}, "walk");
  Add(n, Kind::Event, ENEMY, {"STOP"}, "hit_push");
  Add(n, Kind::Event, FAT, {"POS0", "POS1"}, "throwed");
  Add(n, Kind::Event, HEROES, {"HIT"}, "throw_R");
  Add(n, Kind::Event, HEROES, {"HIT"}, "throw_L");
  Add(n, Kind::Event, HEROES, {"HIT"}, "throw_R_enemy");
  Add(n, Kind::Event, HEROES, {"PICK"}, "grab");
  Add(n, Kind::Event, VALIX, {"HIT"}, "throw");
  Add(n, Kind::Event, VALIX, {"HIT"}, "push");
  Add(n, Kind::Event, VALIX, {"CATCH"}, "catch_up");
  Add(n, Kind::Event, VALIX, {"BEGIN"}, "run_kick");
  Add(n, Kind::Event, VALIX, {"END"}, "run_kick_hit");
  Add(n, Kind::Event, VALIX, {"MOVE", "STOP"}, "dodge_B");
  Add(n, Kind::Event, VALIX, {"MOVE", "STOP"}, "step_side_up");
  Add(n, Kind::Event, VALIX, {"MOVE", "STOP"}, "step_side_down");

  // Attach points: hands, foot and body centre on every frame; the carry handle; the footsteps.
  Add(n, Kind::Point, ALL, {"Hand0", "Hand1", "Foot1", "midPoint", "PickPoint"});
  Add(n, Kind::Point, ALL, {"FootStepL", "FootStepR"}, "walk");

  // States the templates start in or name in their override pairs.
  Add(n, Kind::State, ALL, {"CharacterState_IDLE", "CharacterState_WALK"});
  Add(n, Kind::State, ENEMY,
      {"CharacterState_HITTED_ENEMY", "CharacterState_STUNNED_ENEMY", "CharacterState_DEAD_ENEMY",
       "CharacterState_IDLE_ENEMY", "CharacterState_WALK_ENEMY"});
  Add(n, Kind::State, FAT | MUSCLED,
      {"CharacterState_HITTED_FAT", "CharacterState_HITTED_MUSCLED", "CharacterState_STUNNED_FAT",
       "CharacterState_STUNNED_MUSCLED", "CharacterState_DEAD_ENEMYFAT", "CharacterState_THROWED_FAT",
       "CharacterState_THROW_MUSCLED"});
  Add(n, Kind::State, VALIX,
      {"CharacterState_BLOCK_VALIX", "CharacterState_BLOCKED_VALIX", "CharacterState_WALK_VALIX",
       "CharacterState_HITTED_VALIX", "CharacterState_THROW_VALIX", "CharacterState_CATCH_VALIX"});
  return n;
}

std::vector<Name> BuildAwaiting() {
  std::vector<Name> n;
  return n;
}

}  // namespace

const std::vector<FighterTemplate>& Templates() {
  static const std::vector<FighterTemplate> t = {
      {GORM, "Fighters/Gorm", "Gorm"},
      {VALIX, "Fighters/Valix", "Valix"},
      {ENEMY, "Fighters/EnemyBase", "EnemyBase"},
      {FAT, "Fighters/EnemyFat", "EnemyFat"},
      {MUSCLED, "Fighters/EnemyMuscled", "EnemyMuscled"},
  };
  return t;
}

const std::vector<Name>& Names() {
  static const std::vector<Name> n = Build();
  return n;
}

const std::vector<Name>& AwaitingArt() {
  static const std::vector<Name> n = BuildAwaiting();
  return n;
}

}  // namespace qor::fighterlookups
