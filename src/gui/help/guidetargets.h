#pragma once

#include <QString>

#include <span>

#include "help/guideanchor.h"

class QWidget;

namespace velmora {

// Where the user guide explains a window: a page of the guide and a heading on it, in each of the
// guide's languages. An empty anchor is the top of the page.
struct GuideTarget {
    const char* window;   // the window's object name
    const char* page;     // file name in docs/guide/<language>/
    const char* anchorSv;
    const char* anchorEn;
};

// Every window that has its own place in the guide.
std::span<const GuideTarget> GuideTargets();

// The guide's place for `widget`: its own window's, else that of the nearest window it belongs to,
// else the contents.
GuideTarget GuideTargetFor(const QWidget* widget);

// The guide that the interface language shows: English for code 2, Swedish otherwise (Danish and
// Norwegian users read the Swedish guide until theirs is written).
QString GuideLanguage(int languageCode);

// The page of `target` in the built-in guide as a resource address, with the heading as fragment.
QString GuideAddress(const GuideTarget& target, const QString& language);

}  // namespace velmora
