#pragma once
// The reference panel that describes the system telephone: its picture with the name of each
// key beside it, and callouts with pointer lines to the parts around it.

#include <QWidget>

class TelephoneDemoPanel : public QWidget
{
public:
    TelephoneDemoPanel();
};
