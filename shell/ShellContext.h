// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class CRoot;
class ColourChooser;
class LogFile;
class MessageBoxPresenter;
class MessagePresenter;
class ReadMessageRouter;
class QSettings;

// What the application hands down to its frame: the structure root, the log,
// the presentation of messages, the colour chooser and the settings store.
struct ShellContext
{
    CRoot &root;
    LogFile &log;
    MessagePresenter &presenter;
    ColourChooser &colours;
    QSettings &settings;
    // The message boxes, when messages are shown as boxes: parented to the window.
    MessageBoxPresenter *boxes = nullptr;
    // What a read holds back from the boxes (`presenter` is this one).
    ReadMessageRouter *reads = nullptr;
};
