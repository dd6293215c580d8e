// The screens of the program: the states of the screen state machine.
#pragma once

#include <cstdint>

class STATEMACHINE;

constexpr uint32_t STATE_SLIDESHOW = 98;
constexpr uint32_t STATE_QUITCONFIRM = 99;
constexpr uint32_t STATE_TITLE = 100;
constexpr uint32_t STATE_LOGO = 101;
constexpr uint32_t STATE_START = 102;
constexpr uint32_t STATE_HEROINESELECT = 103;
constexpr uint32_t STATE_CHARACTERSELECT = 104;
constexpr uint32_t STATE_ATTRIBUTES = 105;
constexpr uint32_t STATE_ALBUM = 106;
constexpr uint32_t STATE_PHOTOVIEW = 107;
constexpr uint32_t STATE_LOADSLOTS = 108;
constexpr uint32_t STATE_MAPSELECT = 109;
constexpr uint32_t STATE_NEWGAME = 160;
constexpr uint32_t STATE_LOADGAME = 211;
constexpr uint32_t STATE_PLAYBEGIN = 250;
constexpr uint32_t STATE_BOARD = 260;
constexpr uint32_t STATE_NEWWEEK = 300;
constexpr uint32_t STATE_WEEKENDDATE = 330;
constexpr uint32_t STATE_DATEPICTURE = 340;
constexpr uint32_t STATE_HEROINEREACTION = 350;
constexpr uint32_t STATE_FADE = 360;
constexpr uint32_t STATE_ENDING = 666;

constexpr uint32_t kScreenMachineCapacity = 50;

// Registers every screen, in the fixed order of registration.
void RegisterScreens(STATEMACHINE& screens);

// The start screen, until the front-end screens exist: one line of text on
// a plain picture drawn on gCanvas; Escape ends the program.
uint32_t StartScreen(STATEMACHINE* machine);
constexpr uint32_t kStartBackground = 0x000C;  // file colour: dark blue
constexpr uint32_t kStartInk = 0x7FE0;         // yellow (white is the colour key)
constexpr int16_t kStartTextX = 40;
constexpr int16_t kStartTextY = 232;
constexpr const char* kStartText = "Tavrin Vyn Orla II - Enter to play, Escape to end";

// The board: the town with the four players and the heroine taking turns.
uint32_t BoardScreen(STATEMACHINE* machine);
