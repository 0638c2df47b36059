#pragma once

#include <QString>

namespace velmora {

// A heading's anchor as the guide's links write it: lower case, spaces as hyphens, letters, digits,
// hyphens and underscores kept and everything else dropped ("Personlig norm och BMI" gives
// "personlig-norm-och-bmi"). The help window finds headings by it and the HTML guide gives its
// headings these ids, so one link works in both.
inline QString GuideAnchor(const QString& heading)
{
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == '-' || c == '_')
            anchor += c;
        else if (c == ' ')
            anchor += '-';
    }
    return anchor;
}

}  // namespace velmora
