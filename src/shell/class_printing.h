#pragma once

#include "seams/printer.h"

#include <QString>

struct Services;

// The teacher's printouts of the class (the overview, a child's page): behind the PIN, so
// without the print lock of the pupils' sheets.

// The heading of such a printout, in points: the title large, a line under it, and a line
// for the name and the date as on the worksheets.
inline constexpr QSizeF classHeadingSize(500, 84);
PrintPicture classHeadingPicture(const QString &title, const QString &line);

// "<name> jetzt ausdrucken?", the job on the program's printer, and what came of it.
void printForTeacher(Services &services, const QString &title, const QString &name, const PrintDocument &document);
// The document as a PDF file the teacher chooses (`proposedName` in the home folder first);
// a file that cannot be written is said so.
void savePdfForTeacher(Services &services, const QString &title, const QString &proposedName,
                       const PrintDocument &document);
