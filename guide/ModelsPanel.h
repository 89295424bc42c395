#pragma once
// The reference panel of the telephone models: three pictures side by side, each with its
// model's name above and a short description below, and a note under them all.

#include <QWidget>

class QLabel;

class ModelsPanel : public QWidget
{
public:
    ModelsPanel();

    // Writes the three descriptions and the note.
    void fillDescriptions();

private:
    QLabel* m_names[3] = {};        // "lblTel0".."lblTel2"
    QWidget* m_pictures[3] = {};    // "Image1_0".."Image1_2"
    QLabel* m_descriptions[3] = {}; // "lblTel3".."lblTel5"
    QLabel* m_note = nullptr;       // "lblTel6"
};
