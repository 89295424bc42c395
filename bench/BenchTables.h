/*
 * Builds the report table the printing benchmarks lay out, from a four-column FlexGridModel: a
 * header row of three Hebrew titles, then one row per record. Each row holds a number starting at
 * 100, a name cycled from five with the index appended, a department cycled from four, and the
 * index itself; the model is then turned into a right-to-left ReportTable.
 */
#pragma once
// The directory list the printing benchmarks lay out: numbered records with names and
// departments of ordinary length, in the directory window's columns.

#include "printing/DirectoryReport.h"
#include "widgets/FlexGridModel.h"
#include "widgets/Twips.h"

inline ReportTable directoryReportTable(int records)
{
    FlexGridModel model;
    model.setCols(4);
    model.setBaseFont(arialFont(12));
    model.setText(0, 0, QStringLiteral("שלוחה מס"));
    model.setText(0, 1, QStringLiteral("שם"));
    model.setText(0, 2, QStringLiteral("מחלקה"));
    model.setColAlignment(0, Qt::AlignCenter);
    model.setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    model.setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    const QStringList names = {QStringLiteral("ישראל ישראלי"), QStringLiteral("משה כהן"),
                               QStringLiteral("רחל לוי"), QStringLiteral("דוד מזרחי"),
                               QStringLiteral("שרה אברהם")};
    const QStringList groups = {QStringLiteral("מכירות"), QStringLiteral("הנהלת חשבונות"),
                                QStringLiteral("מחסן"), QStringLiteral("שירות לקוחות")};
    QList<QStringList> rows;
    rows.reserve(records);
    // Record 7, for example, gives "107", names.at(2) followed by " 7", groups.at(3) and "7"; the
    // cycles repeat every five and every four records.
    for (int i = 0; i < records; ++i)
        rows.append({QString::number(100 + i), names.at(i % names.size()) + u' ' + QString::number(i),
                     groups.at(i % groups.size()), QString::number(i)});
    model.appendRows(rows);
    // The four widths pair with the four columns in order; the fourth, headerless column carrying
    // the index gets a width of 1.
    return reportTableFromModel(model, arialFont(12), {1550, 3650, 3650, 1}, Qt::RightToLeft);
}
