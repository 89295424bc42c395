#pragma once
// The bar a long import shows while it reads and checks the file and while it writes the
// records, with its cancel button. It appears once the work has lasted a moment; meanwhile
// the windows behind it keep painting. A cancel stops the import, which then writes nothing.

#include "core/exchange/ImportProgress.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <optional>

class ImportProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit ImportProgressDialog(QWidget* parent);

    // What to hand to the import: moves the bar and answers false once cancel was pressed.
    exchange::ImportProgress progress();

private:
    bool step(exchange::ImportStage stage, qint64 done, qint64 total);

    QElapsedTimer m_sinceEvents;
    std::optional<exchange::ImportStage> m_stage;
};
