// The Qt headers the tests include, compiled once per build when KVR_PCH is on.
#pragma once
#include "WindowsPch.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
