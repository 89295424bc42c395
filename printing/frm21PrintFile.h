#pragma once
// The printer choice for the directory report: lists the installed printers with the
// program's current printer chosen, and prints the directory grid on the printer the user
// takes (OK, a double click on a printer, or the space bar in the list).

#include <QDialog>

class FlexGrid;
class PictureButton;
class QLabel;
class QListWidget;
class QListWidgetItem;

class frm21PrintFile : public QDialog
{
    Q_OBJECT
public:
    // source is the grid to print, in its current row order.
    explicit frm21PrintFile(FlexGrid* source, QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* lstPrinter;
    PictureButton* cmdOK;
    PictureButton* cmdCancel;

    // Prints the source grid on the program's current printer as one job. Returns false when
    // the job could not be printed (the user has been told).
    bool Print_List();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void startPrinting();
    void cmdOK_Click() { startPrinting(); }
    void cmdCancel_Click() { reject(); }
    void lstPrinter_DblClick(QListWidgetItem* item);

    FlexGrid* m_source;
    bool m_printing = false;
};
