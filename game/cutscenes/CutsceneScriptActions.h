#pragma once
// The macros a level's cutscene script declares, defines and registers its actions with. An action
// `X` is the pair of callbacks `X_Start` and `X_End` a timeline's script action calls by name.

#include "game/cutscenes/CutsceneScript.h"

/// Declares the action's two callbacks in the script class.
#define QOR_SCRIPT_ACTION(X)                \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);

/// Registers the action's callbacks of the script class `S` on its class builder `c`, as "X_Start"
/// and "X_End".
#define QOR_SCRIPT_METHODS(c, S, X) c.Method(#X "_Start", &S::X##_Start).Method(#X "_End", &S::X##_End);

/// Defines the action `X` of the script class `S` that runs a routine: its start logs "X_Start" and
/// starts the routine `R` through the class's `Run`, its end logs "X_End". Both log through the
/// file's `Logged` (a `steps::Logger`).
#define QOR_SCRIPT_ROUTINE(S, X, R)                \
  void S::X##_Start(CutsceneAction_SCRIPT&) {      \
    Logged(#X "_Start");                           \
    Run(R);                                        \
  }                                                \
  void S::X##_End(CutsceneAction_SCRIPT&) { Logged(#X "_End"); }
