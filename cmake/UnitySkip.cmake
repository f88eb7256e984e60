# Files kept out of the unity batches (QOR_UNITY_BUILD): each defines, in its anonymous namespace or
# as a static, a name that another file of its target defines too (small helpers such as IsCpu,
# Playing, Plug, Wait; test fixtures), so the two cannot share a batch. Each is compiled on its own
# as before. A new file whose private names clash with a neighbour's (a "redefinition" or
# "ambiguous" error in a Unity/unity_N_cxx.cxx file) goes on this list, or renames its helper;
# scripts/unity-clashes prints the lists for the files there are now.
set(QOR_UNITY_SKIP_GAME
  game/bosses/airport/MG_AIRPORT_BOSS.cpp
  game/bosses/isle/Minigame_LVL_ISLEBOSS.cpp
  game/bosses/lunapark/CharacterState_LUNAPARKBOSS.cpp
  game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.cpp
  game/bosses/plane/RobottinoProjectiles.cpp
  game/bosses/set/MG_DK.cpp
  game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.cpp
  game/bosses/train/Minigame_LVL_TRAINBOSS.cpp
  game/characters/CharacterAttack_CHARGING.cpp
  game/characters/CharacterCommander.cpp
  game/characters/CharacterInteractions.cpp
  game/characters/CharacterSlotsManager_GORM.cpp
  game/characters/DirectorRules.cpp
  game/characters/HitAndGroundFX.cpp
  game/core/GameState_LEVELCOMPLETE.cpp
  game/core/LEnemyGroup.cpp
  game/core/MobileTouchButtons.cpp
  game/cutscenes/Cutscene.cpp
  game/cutscenes/LVL_HARBOR_CutsceneScript.cpp
  game/cutscenes/LVL_ISLE_CutsceneScript.cpp
  game/cutscenes/LVL_LAB_CutsceneScript.cpp
  game/cutscenes/LVL_LUNAPARK_CutsceneScript.cpp
  game/cutscenes/LVL_MIAMI_CutsceneScript.cpp
  game/cutscenes/LVL_PLANE_CutsceneScript.cpp
  game/cutscenes/LVL_SET_CutsceneScript.cpp
  game/cutscenes/LVL_SUPERMARKET_CutsceneScript.cpp
  game/cutscenes/LVL_TUTORIAL_CutsceneScript.cpp
  game/cutscenes/LVL_WESTERN_CutsceneScript.cpp
  game/cutscenes/LVL_WESTERN_TRAIN_CutsceneScript.cpp
  game/items/BreakableItem.cpp
  game/items/InteractiveItems.cpp
  game/levels/harbour/HarborProps.cpp
  game/levels/harbour/LVL_HARBOR_Gancio.cpp
  game/levels/harbour/LVL_HARBOR_SwitchScript.cpp
  game/levels/harbour/MulettoScript.cpp
  game/levels/lab/LVL_LAB.cpp
  game/levels/lab/LVL_LAB_Elevator.cpp
  game/levels/lunapark/LVL_LUNAPARK_Cabina.cpp
  game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.cpp
  game/levels/lunapark/LVL_LUNAPARK_Pungiball.cpp
  game/levels/supermarket/DamagerCart.cpp
  game/levels/train/Minigame_TRAINROOF.cpp
  game/levels/trainchase/Minigame_TRAINCHASE.cpp
  game/levels/western/LVL_WESTERN_Bridge.cpp
  game/minigames/beersausages/MGBeerAnim.cpp
  game/minigames/beersausages/MGBeerSausages.cpp
  game/minigames/beersausages/MGBeerSausagesTrack.cpp
  game/minigames/bumpercars/Minigame_BUMPERCARS.cpp
  game/minigames/duel/DuelButtons.cpp
  game/minigames/duel/Minigame_Duel.cpp
  game/minigames/slapburst/Minigame_SLAPSBURST_ARCADE.cpp
  game/minigames/slapburst/Minigame_SLAPSBURST_CONTAINER.cpp
  game/minigames/throwbattle/Minigame_ThrowBattle.cpp
  game/minigames/throwbattle/ThrowBattleItem.cpp
  game/minigames/westernbridge/Minigame_WESTERNBRIDGE.cpp
  game/services/Localization.cpp
  game/states/CharacterState_BLOCK_GORM.cpp
  game/states/CharacterState_BLOCK_VALIX.cpp
  game/states/CharacterState_CLIMB.cpp
  game/states/CharacterState_ENEMY.cpp
  game/states/CharacterState_GORM.cpp
  game/states/CharacterState_GRAB.cpp
  game/states/CharacterState_JUMP.cpp
  game/states/CharacterState_LADDER.cpp
  game/states/CharacterState_PICKED.cpp
  game/states/CharacterState_STUNNED_PLAYER.cpp
  game/states/CharacterState_VALIX.cpp
  game/ui/GUIButton.cpp
  game/ui/HUDCharacter.cpp
  game/ui/NotShippedNotice.cpp
  game/vehicles/chase/Chase_Exit.cpp
  game/vehicles/race/DuneBugged_RaceManager.cpp)
set(QOR_UNITY_SKIP_TESTS
  tests/game/characters/DirectorRulesTest.cpp
  tests/game/characters/FighterRootTest.cpp
  tests/game/characters/StandingSlotsTest.cpp
  tests/game/core/EnemyGroupTest.cpp
  tests/game/core/InputSourcesTest.cpp
  tests/game/core/LevelEndRulesTest.cpp
  tests/game/demo/IslePicturesTest.cpp
  tests/game/demo/LabPicturesTest.cpp
  tests/game/demo/MiamiPicturesTest.cpp
  tests/game/demo/PaddockEndingPicturesTest.cpp
  tests/game/demo/PlanePicturesTest.cpp
  tests/game/demo/TrainPicturesTest.cpp
  tests/game/levels/AirportPartsTest.cpp
  tests/game/levels/HarbourPlayTest.cpp
  tests/game/levels/IsleBossTest.cpp
  tests/game/levels/LabPlayTest.cpp
  tests/game/levels/LunaParkObjectsTest.cpp
  tests/game/levels/PlaneChaseTest.cpp
  tests/game/levels/SupermarketBossTest.cpp
  tests/game/levels/SupermarketCutsceneScriptTest.cpp
  tests/game/levels/TrainBossTest.cpp
  tests/game/levels/WesternContestTest.cpp
  tests/game/minigames/BumperCarsTest.cpp
  tests/game/minigames/DuelTest.cpp
  tests/game/minigames/SaloonTest.cpp
  tests/game/states/ListenersTest.cpp
  tests/game/tools/ActorsTest.cpp
  tests/game/tools/ProjectileTest.cpp
  tests/game/ui/CharacterSelectionTest.cpp
  tests/game/ui/MainMenuTest.cpp
  tests/game/ui/PauseAndIconsTest.cpp)
list(TRANSFORM QOR_UNITY_SKIP_GAME PREPEND ${CMAKE_SOURCE_DIR}/)
list(TRANSFORM QOR_UNITY_SKIP_TESTS PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${QOR_UNITY_SKIP_GAME} DIRECTORY ${CMAKE_SOURCE_DIR}
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The fuzz build has no test programs.
if(NOT QOR_FUZZ)
  set_source_files_properties(${QOR_UNITY_SKIP_TESTS} DIRECTORY ${CMAKE_SOURCE_DIR}/tests
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
