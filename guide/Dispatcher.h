#pragma once
// From the text of a chosen tree node to what the guide shows for it.

#include <QString>
#include <QStringView>
#include <span>

class QWidget;
class frm02KVR;

namespace dispatch
{

// One row of the table: a reference panel (panel set, procedure null) or an instruction
// screen (procedure set). Texts are compared exactly.
struct SubjectRow {
    QStringView nodeText;
    QWidget* (*panel)(frm02KVR&);
    QStringView category; // reference panels: gPhoneTitle + category + nodeText is the title
    void (*procedure)();
};

std::span<const SubjectRow> subjectTable();
const SubjectRow* findSubject(const QString& text);

} // namespace dispatch

// Shows what belongs to a node text: a reference panel with its title, or the instruction
// panel with its screen. A text the table does not know (a category) changes nothing.
void Show_Subject(const QString& text);
