// The Qt headers the windowless logic includes, compiled once per build when KVR_PCH is on.
#pragma once
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
