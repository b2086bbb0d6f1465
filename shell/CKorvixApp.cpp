// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CKorvixApp.h"

#include "log/RunLines.h"
#include "model/ResString.h"
#include "shell/CKorvixDoc.h"
#include "shell/CMainFrame.h"
#include "shell/ShellContext.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

#include <cstdlib>

QString ExamplesDirectory(const QString &applicationDirectory)
{
    const QDir dir(applicationDirectory);
    for (const QString &candidate : {QStringLiteral("../share/korvix/examples"), QStringLiteral("../examples")}) {
        const QString path = QDir::cleanPath(dir.filePath(candidate));
        if (QDir(path).exists())
            return path;
    }
    return {};
}

namespace {

// The application object between start-up and shutdown, for EndAtProcessExit.
std::atomic<CKorvixApp *> s_Running{nullptr};

QString OrDefault(const QString &chosen, const QString &byDefault)
{
    return chosen.isEmpty() ? byDefault : chosen;
}

} // namespace

CKorvixApp::CKorvixApp(QApplication &application, Options options)
    : m_Application(application)
    , m_Options(std::move(options))
    , m_Presenter(m_Options.presenter ? *m_Options.presenter : m_BoxPresenter)
    , m_Messages(m_Presenter)
    , m_Root(&m_Log, &m_Messages)
    , m_AppDir(QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/')
    , m_Log(OrDefault(m_Options.logDirectory, LogFile::DefaultDirectory()),
            OrDefault(m_Options.logFallbackDirectory, LogFile::DefaultFallbackDirectory()),
            &m_Messages)
{
}

CKorvixApp::~CKorvixApp()
{
    if (!m_Exited)
        ExitInstance();
}

bool CKorvixApp::InitInstance(const QStringList &arguments, std::optional<QString> file)
{
    m_Version = BuildVersion();
    m_Log.Write(StartLine(m_Version, arguments));
    m_Signals = std::make_unique<TerminationSignals>([this](int signal) { OnTerminationSignal(signal); });
    static const bool atExitRegistered = std::atexit(&CKorvixApp::EndAtProcessExit) == 0;
    Q_UNUSED(atExitRegistered);
    s_Running.store(this);

    // The interface is Russian: so are Qt's own dialogs and buttons, from
    // the system's catalogue (qt6-translations-l10n).
    m_QtTranslator = std::make_unique<QTranslator>();
    if (m_QtTranslator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_QtTranslator.get());

    m_Settings = std::make_unique<SettingsStore>(m_Options.settingsFile);
    if (!m_Settings->RefusedFile().isEmpty()) {
        m_Log.Write(LoadResString(TextId::SettingsFileNotUsed)
                        .arg(QDir::toNativeSeparators(m_Settings->RefusedFile())));
    }

    ColourChooser &colours = m_Options.colours ? *m_Options.colours : m_DialogColours;
    m_Document = std::make_unique<CKorvixDoc>(m_Root, m_Messages);
    m_Context = std::make_unique<ShellContext>(
        ShellContext{m_Root, m_Log, m_Messages, colours, m_Settings->Settings(), m_Options.presenter ? nullptr : &m_BoxPresenter,
                     &m_Messages});
    m_MainFrame = std::make_unique<CMainFrame>(*m_Context, *m_Document);
    m_MainFrame->SetFirstOpenDirectory(ExamplesDirectory(m_AppDir));

    // The window first: the read's boxes come over it, not on an empty screen.
    m_MainFrame->show();
    const QString path = file ? *file : arguments.value(1);
    if (path.isEmpty()) {
        m_Document->OnNewDocument();
    } else if (!m_MainFrame->OpenFile(path)) {
        return false;
    }
    return true;
}

int CKorvixApp::ExitInstance()
{
    if (m_Exited)
        return 0;
    m_Exited = true;
    s_Running.store(nullptr);
    m_Signals.reset();
    // The window goes first: its tree items point into the structure.
    m_MainFrame.reset();
    m_Root.ResetStructure();
    m_Log.Write(StopLine());
    return 0;
}

int CKorvixApp::Run(const QStringList &arguments, std::optional<QString> file)
{
    const bool started = InitInstance(arguments, std::move(file));
    // A signal during start-up (under the first read's boxes) came before
    // there was a loop to leave.
    if (const int signal = m_EndingSignal.load()) {
        ExitInstance();
        return TerminationSignals::ExitStatusFor(signal);
    }
    if (!started) {
        ExitInstance();
        return 1;
    }
    const int code = m_Application.exec();
    ExitInstance();
    return code;
}

void CKorvixApp::OnTerminationSignal(int signal)
{
    int none = 0;
    if (!m_EndingSignal.compare_exchange_strong(none, signal)) {
        // The interface did not end on the first one (a hung read): end now,
        // still with the log's last line.
        m_Log.Write(StopLine());
        std::_Exit(TerminationSignals::ExitStatusFor(signal));
    }
    QMetaObject::invokeMethod(&m_Application, [this, signal] { EndBySignal(signal); }, Qt::QueuedConnection);
}

void CKorvixApp::EndBySignal(int signal)
{
    m_Log.Write(TerminationSignals::LogLine(signal));
    // Boxes and dialogs first: their own loops would keep the run alive. A
    // read under way goes on to its end without any more of them.
    m_Messages.HoldEverything();
    for (QWidget *modal = QApplication::activeModalWidget(); modal; modal = QApplication::activeModalWidget()) {
        modal->close();
        if (modal == QApplication::activeModalWidget())
            break;
    }
    if (m_MainFrame)
        m_MainFrame->close(); // saves the window's state, as File -> Exit does
    QCoreApplication::exit(TerminationSignals::ExitStatusFor(signal));
}

void CKorvixApp::EndAtProcessExit()
{
    CKorvixApp *app = s_Running.exchange(nullptr);
    if (!app)
        return;
    if (app->m_Settings)
        app->m_Settings->Settings().sync();
    app->m_Log.Write(StopLine());
}
