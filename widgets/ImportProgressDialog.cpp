#include "widgets/ImportProgressDialog.h"

#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>

using namespace exchange;

namespace
{

// The bar counts in thousandths, whatever the stage counts in.
constexpr int barSteps = 1000;
// How often the windows get to paint and the cancel button to be pressed.
constexpr qint64 eventsEveryMs = 40;

QString stageText(ImportStage stage)
{
    switch (stage) {
    case ImportStage::Reading:
        return QStringLiteral("קורא את הקובץ…");
    case ImportStage::Checking:
        return QStringLiteral("בודק את הרשומות…");
    case ImportStage::Writing:
        break;
    }
    return QStringLiteral("כותב את הרשומות…");
}

} // namespace

ImportProgressDialog::ImportProgressDialog(QWidget* parent) : QProgressDialog(parent)
{
    setObjectName(QStringLiteral("dlgImportProgress"));
    setWindowTitle(QStringLiteral("ייבוא"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowModality(Qt::WindowModal);
    auto* cancel = new QPushButton(QStringLiteral("ביטול"), this);
    cancel->setObjectName(QStringLiteral("cmdCancelImport"));
    setCancelButton(cancel);
    setRange(0, barSteps);
    setMinimumDuration(500);
    // Stages follow one another on one bar: it neither resets nor closes at a stage's end.
    setAutoReset(false);
    setAutoClose(false);
    setValue(0);
    m_sinceEvents.start();
}

ImportProgress ImportProgressDialog::progress()
{
    return [this](ImportStage stage, qint64 done, qint64 total) { return step(stage, done, total); };
}

bool ImportProgressDialog::step(ImportStage stage, qint64 done, qint64 total)
{
    if (m_stage != stage) {
        m_stage = stage;
        setLabelText(stageText(stage));
        setValue(0);
    }
    if (total > 0) {
        const int at = int(std::clamp<qint64>(done * barSteps / total, 0, barSteps));
        if (at != value())
            setValue(at);
    }
    if (m_sinceEvents.elapsed() >= eventsEveryMs) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    return !wasCanceled();
}
