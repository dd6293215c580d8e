// Printing an album picture from the photo viewer: the heroine's yes/no
// questions in a small modal dialogue, and one page a print: white, with
// the picture's print version (a BMP of "interj.dat") 3 inches wide and 2.4
// inches high at the printable area's top left, handed to the platform's
// printer. A print that cannot go out (no printer, no printing service or
// one too slow to take it, a damaged print version, a page too large to
// compose, a refused job) says why in a message box and ends the dialogue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Printer.h"

class BMPOBJ;

constexpr const char* kPrintDocumentName = "Tavrin Vyn Orla 2 Album Photo";
constexpr const char* kNoPrinterMessage = "No printer is set up; the photo was not printed.";
constexpr const char* kNoPrintServiceMessage = "The printing service cannot be reached; the photo was not printed.";
inline constexpr Platform::FigureText kSlowPrintServiceText =
    Platform::WithFigure("The printing service did not take the photo within ", Platform::kServicePrintSeconds,
                         " seconds; the photo was not printed.");
constexpr const char* kSlowPrintServiceMessage = kSlowPrintServiceText.text;
constexpr const char* kPrintFailedMessage = "The photo could not be printed: ";
constexpr const char* kPrintMessageCaption = "Notice";
// The heroine's questions (lines of her own line table).
constexpr uint32_t kPrintQuestion = 86;
constexpr uint32_t kPrintWellQuestion = 87;
constexpr uint32_t kPrintAgainQuestion = 88;
// The print version of picture n of heroine h is entry 516 + 20 h + n.
constexpr uint32_t kPrintVersionFirst = 516;
// The controller index that stands for the controller manager.
constexpr int32_t kPromptAnyController = 4;
// The line shown while a page goes to the printer (string pack 0), which
// may take seconds.
constexpr int32_t kPrintingLine = 987;

// The picture's size on the page: 3 x dpiX by 2.4 x dpiY, truncated.
void PrintPictureSize(const Platform::PageGeometry& page, int32_t* width, int32_t* height);
// The page as RGB rows: white, the bitmap stretched nearest-neighbour over
// the picture's size at the printable area's top left, cut to that area.
std::vector<uint8_t> ComposePrintPage(const Platform::PageGeometry& page, const BMPOBJ& bmp);

// Prints the print version at entry of "interj.dat" on one page; false
// with the message that says why it did not go out. A page of more than
// Platform::kMaxPageBytes, or one there is no memory for, is not composed.
bool PrintAlbumPhoto(int32_t entry, std::string& why);

// Heroine h (0-3) asks line `question` of her own table and the controller
// (index 0-3 a seat's, 4 the manager) answers; 1 for yes, else 0. The
// opening and closing animation are waited for at most kModalWaitSteps
// frames each; a quit of the program answers no and stays posted.
int32_t RunPrintPrompt(uint32_t question, int32_t heroine, int32_t controller);

// The viewer's print dialogue for picture n of heroine h: question 86; on
// yes print, then 87 (yes ends) or 88 (yes prints again). While a page goes
// out the printing line shows. A print that did not go out shows its
// message and ends the dialogue. The pages that went out.
int32_t RunPrintDialogue(int32_t heroine, int32_t picture);
