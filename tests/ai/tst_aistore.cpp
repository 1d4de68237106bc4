// SPDX-FileCopyrightText: 2026 Brivane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LocalChatServer.h"
#include "TestSupport.h"
#include "ai/AIStore.h"
#include "ai/ServerAddress.h"
#include "platform/HttpStreamClient.h"
#include "platform/KeyValueStore.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>

namespace {

const QString kNoResponse = QStringLiteral("No response received.");

QString errorText(const QString &description)
{
    return "Error: " + description + ". Check your API key in Settings.";
}
QString addressError(const QString &description)
{
    return "Error: " + description + ". Check the server address in Settings.";
}

// Every message written by Qt while alive, to prove the key never leaks.
QStringList *capturedLog = nullptr;
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (capturedLog)
        capturedLog->append(text);
}

// Transfers that never answer, for stores that must not reach any network;
// it keeps what each request would have sent.
class SilentClient : public HttpStreamClient
{
public:
    QList<HttpRequest> requests;
    HttpStream *start(const HttpRequest &request, QObject *parent) override
    {
        requests.append(request);
        return new HttpStream(parent);
    }
};

} // namespace

class TestAIStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KeyValueStore> m_prefs;
    std::unique_ptr<LocalChatServer> m_server;
    SilentClient m_silentClient;

    std::unique_ptr<AIStore> makeStore(int timeoutMs = 10000)
    {
        m_prefs->setString(AIStore::kBaseUrlPreference, m_server->baseUrl());
        AIStore::Connection connection;
        connection.transferTimeoutMs = timeoutMs;
        auto store = std::make_unique<AIStore>(*m_prefs, connection);
        new QAbstractItemModelTester(
            store->messages(), QAbstractItemModelTester::FailureReportingMode::QtTest, store.get());
        new QAbstractItemModelTester(
            store->visibleMessages(), QAbstractItemModelTester::FailureReportingMode::QtTest, store.get());
        return store;
    }
    std::unique_ptr<AIStore> makeStoreWithKey(const QString &key = QStringLiteral("sk-test-0123456789"))
    {
        auto store = makeStore();
        store->setApiKey(key);
        store->keepApiKey();
        return store;
    }
    static QString textAt(const AIStore &store, qsizetype i) { return store.messages()->at(i).text; }
    static QJsonArray promptOf(const LocalChatServer::Exchange &exchange)
    {
        return QJsonDocument::fromJson(exchange.request.body).object().value("messages").toArray();
    }
    static QString lastText(const AIStore &store) { return textAt(store, store.messages()->size() - 1); }

private Q_SLOTS:
    void init()
    {
        qunsetenv("OPENAI_API_KEY");
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = std::make_unique<KeyValueStore>(TestSupport::temporaryPreferencesPath(*m_dir));
        m_server = std::make_unique<LocalChatServer>();
    }

    void startsOnTheDefaultServerOverVerifiedTlsWithOnlyTheGreeting()
    {
        AIStore store(*m_prefs, AIStore::Connection { 1000, &m_silentClient, nullptr });
        QCOMPARE(store.messages()->size(), 1);
        QCOMPARE(store.messages()->at(0).text, QStringLiteral("Hi! I'm Brivane AI. Ask me anything."));
        QCOMPARE(store.visibleMessages()->count(), 0);
        QCOMPARE(store.baseUrl(), QStringLiteral("https://api.openai.com/v1"));
        QCOMPARE(store.model(), QStringLiteral("gpt-4o-mini"));
        QCOMPARE(store.rememberConversation(), false);
        QVERIFY(store.isDefaultServer() && store.needsKey());
        // Without a TLS backend every question would end in an error.
        QVERIFY(QSslSocket::supportsSsl());
    }

    // What the address field takes, asks about or refuses; only what it takes
    // is stored.
    void addressesAreCheckedBeforeTheyAreStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("asks");
        const auto row = [](const char *name, const char *typed, const char *stored, bool asks = false) {
            QTest::newRow(name) << QString(typed) << QString(stored) << asks;
        };
        row("https", "https://llm.example.org/v1/", "https://llm.example.org/v1");
        row("Ollama", "http://localhost:11434/v1", "http://localhost:11434/v1");
        row("llama.cpp", " http://127.0.0.1:8080/v1 ", "http://127.0.0.1:8080/v1");
        row("IPv6 loopback", "http://[::1]:1234/v1", "http://[::1]:1234/v1");
        row("private network", "http://192.168.1.20:11434/v1", "http://192.168.1.20:11434/v1", true);
        row("shared address space", "http://100.101.2.3:11434/v1", "http://100.101.2.3:11434/v1", true);
        row("mapped private IPv4", "http://[::ffff:10.0.0.5]/v1", "http://[::ffff:10.0.0.5]/v1", true);
        for (const char *refused : { "http://llm.example.org/v1", "http://[::ffff:8.8.8.8]/v1",
                 "http://localhost.example.org/v1", "https://user:secret@llm.example.org/v1",
                 "llama on my laptop", "ftp://localhost/v1", "https://llm.example.org/v1?x=1", "" })
            row(*refused ? refused : "empty", refused, "");
    }
    void addressesAreCheckedBeforeTheyAreStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, asks);
        AIStore store(*m_prefs, AIStore::Connection { 1000, &m_silentClient, nullptr });
        store.editBaseUrl(typed);
        if (asks) {
            QVERIFY(store.addressNeedsConfirmation());
            QVERIFY(!m_prefs->contains(AIStore::kBaseUrlPreference));
            store.confirmAddress();
        }
        QCOMPARE(store.addressNeedsConfirmation(), false);
        QCOMPARE(store.addressProblem().isEmpty(), !stored.isEmpty());
        QCOMPARE(m_prefs->string(AIStore::kBaseUrlPreference).value_or(QString()), stored);
        QCOMPARE(store.baseUrl(), stored.isEmpty() ? QStringLiteral("https://api.openai.com/v1") : stored);
        // Once confirmed, a private host is taken at once, also at the next start.
        if (asks) {
            AIStore again(*m_prefs, AIStore::Connection { 1000, &m_silentClient, nullptr });
            QCOMPARE(again.baseUrl(), stored);
            again.editBaseUrl(stored + QStringLiteral("/other"));
            QCOMPARE(again.addressNeedsConfirmation(), false);
        }
    }

    // A key goes only to the server it was typed for, the environment's to
    // the default server alone, and none over plain http beyond this computer.
    void keysGoOnlyWhereTheyMay_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("typedFor");
        QTest::addColumn<QByteArray>("sent");
        const QByteArray typed = "Bearer sk-typed", environment = "Bearer sk-from-the-environment";
        const QString local = "http://127.0.0.1:8080/v1", network = "http://192.168.1.20:11434/v1";
        QTest::newRow("typed, default server") << ""
                                               << "default" << typed;
        QTest::newRow("typed for the default server, asking another") << local << "default" << QByteArray();
        QTest::newRow("typed, this computer") << local << "it" << typed;
        QTest::newRow("typed, plain http to the network") << network << "it" << QByteArray();
        QTest::newRow("environment, default server") << ""
                                                     << "" << environment;
        QTest::newRow("environment, another server") << "https://llm.example.org/v1"
                                                     << "" << QByteArray();
        QTest::newRow("environment, this computer") << "http://localhost:11434/v1"
                                                    << "" << QByteArray();
    }
    void keysGoOnlyWhereTheyMay()
    {
        QFETCH(QString, address);
        QFETCH(QString, typedFor);
        QFETCH(QByteArray, sent);
        qputenv("OPENAI_API_KEY", "sk-from-the-environment");
        AIStore store(*m_prefs, AIStore::Connection { 1000, &m_silentClient, nullptr });
        qunsetenv("OPENAI_API_KEY");
        const auto type = [&] {
            store.setApiKey(QStringLiteral("sk-typed"));
            store.keepApiKey();
        };
        if (typedFor == "default")
            type();
        if (!address.isEmpty()) {
            store.editBaseUrl(address);
            store.confirmAddress();
        }
        if (typedFor == "it")
            type();
        m_silentClient.requests.clear();
        store.refreshModels();
        store.send(QStringLiteral("Where does my key go?"));
        QCOMPARE(m_silentClient.requests.size(), 2);
        for (const HttpRequest &request : std::as_const(m_silentClient.requests)) {
            QByteArray authorization;
            for (const auto &[name, value] : request.headers)
                authorization += name == "Authorization" ? value : QByteArray();
            QCOMPARE(authorization, sent);
        }
    }

    // Each server keeps its own key, stored once per edit, in the file as
    // before for the default server; the environment's is never stored.
    void eachServerKeepsItsOwnKey()
    {
        const QString local = m_server->baseUrl();
        const QStringList localPair { QUrl(local).adjusted(QUrl::RemovePath).toString(), "sk-local" };
        qputenv("OPENAI_API_KEY", "sk-from-environment");
        {
            AIStore store(*m_prefs, AIStore::Connection { 1000, &m_silentClient, nullptr });
            QCOMPARE(store.apiKey(), QStringLiteral("sk-from-environment"));
            store.setApiKey(QStringLiteral("s"));
            store.setApiKey(QStringLiteral("sk"));
            QVERIFY(!m_prefs->contains(AIStore::kKeyPreference));
            store.keepApiKey();
            QCOMPARE(m_prefs->string(AIStore::kKeyPreference), QStringLiteral("sk"));

            QSignalSpy changed(&store, &AIStore::apiKeyChanged);
            store.editBaseUrl(local);
            QCOMPARE(store.apiKey(), QString());
            // Typed and not yet kept when the address changes: it stays this server's.
            store.setApiKey(QStringLiteral("sk-local"));
            store.editBaseUrl(QStringLiteral("https://api.openai.com/v1"));
            QCOMPARE(store.apiKey(), QStringLiteral("sk"));
            QCOMPARE(changed.count(), 3);
            QCOMPARE(m_prefs->stringArray(AIStore::kServerKeysPreference), localPair);
            // Left unkept at the end, an edit is kept all the same.
            store.setApiKey(QString());
        }
        QVERIFY(!m_prefs->contains(AIStore::kKeyPreference));
        AIStore again(*m_prefs, AIStore::Connection { 1000, &m_silentClient, nullptr });
        QCOMPARE(again.apiKey(), QStringLiteral("sk-from-environment"));
        again.editBaseUrl(local + QStringLiteral("/other"));
        QCOMPARE(again.apiKey(), QStringLiteral("sk-local"));
        qunsetenv("OPENAI_API_KEY");
    }

    void blankQuestionsAreIgnored()
    {
        auto store = makeStoreWithKey();
        QSignalSpy loading(store.get(), &AIStore::isLoadingChanged);
        store->send(QStringLiteral(" \t\t "));
        store->send(QString());
        QCOMPARE(store->ask(QStringLiteral(" \n \t\r\n")), false);
        QCOMPARE(store->messages()->size(), 1);
        QCOMPARE(loading.count(), 0);
        QVERIFY(!m_server->next(200));
    }

    // The request for a question: the key (trimmed, or none with none set,
    // as a local server takes it), the model, and the prompt.
    void sendAddsTheQuestionAndAPlaceholderAndMakesTheExactRequest_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("a key") << "sk-test-0123456789"
                               << "" << QByteArray("Bearer sk-test-0123456789");
        QTest::newRow("a pasted key is trimmed") << "  sk-test-0123456789\r\n"
                                                 << "" << QByteArray("Bearer sk-test-0123456789");
        QTest::newRow("no key, a chosen model") << ""
                                                << "llama3.2:1b" << QByteArray();
    }
    void sendAddsTheQuestionAndAPlaceholderAndMakesTheExactRequest()
    {
        QFETCH(QString, key);
        QFETCH(QString, model);
        QFETCH(QByteArray, authorization);
        auto store = makeStoreWithKey(key);
        QCOMPARE(store->apiKey(), key);
        if (!model.isEmpty()) {
            store->setModel(model);
            QCOMPARE(m_prefs->string(AIStore::kModelPreference), model);
        }
        // Only spaces and tabs are trimmed for the emptiness check; the text
        // itself is kept and sent as typed.
        const QString question = QStringLiteral("  hello \n");
        store->send(question);
        QCOMPARE(store->isLoading(), true);
        QCOMPARE(store->messages()->size(), 3);
        QCOMPARE(store->messages()->at(1).text, question);
        QCOMPARE(store->messages()->at(2).text, QString());
        QCOMPARE(store->visibleMessages()->count(), 2);

        auto exchange = m_server->next();
        QVERIFY(exchange);
        const LocalChatServer::Request &request = exchange->request;
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/v1/chat/completions"));
        QCOMPARE(request.header("Authorization"), authorization);
        QCOMPARE(request.headerCount("Authorization"), authorization.isEmpty() ? 0 : 1);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QCOMPARE(body,
            (QJsonObject { { "model", model.isEmpty() ? QStringLiteral("gpt-4o-mini") : model },
                { "max_tokens", 200 }, { "temperature", 0.7 }, { "stream", true },
                { "messages", body.value("messages") } }));
        const QJsonArray prompt = promptOf(*exchange);
        QCOMPARE(prompt.size(), 2);
        QCOMPARE(prompt.at(0).toObject(),
            (QJsonObject { { "role", "system" },
                { "content",
                    "You are a helpful assistant inside a desktop widget on Linux. Keep answers "
                    "concise, max 2-3 sentences. Use simple formatting." } }));
        QCOMPARE(prompt.at(1).toObject(), (QJsonObject { { "role", "user" }, { "content", question } }));
    }

    // With the conversation remembered, earlier turns go along: failed
    // replies never, and only the newest that fit both bounds.
    void aRememberedConversationSendsTheNewestTurnsThatFit()
    {
        auto store = makeStore();
        store->setRememberConversation(true);
        QCOMPARE(m_prefs->string(AIStore::kRememberPreference), QStringLiteral("true"));
        const auto turn = [&](const QString &question, const QByteArray &answer) {
            store->send(question);
            auto exchange = m_server->next();
            if (!exchange)
                return QJsonArray();
            if (answer.isEmpty())
                LocalChatServer::replyWhole(exchange->socket, "500 Internal Server Error", "{}");
            else
                LocalChatServer::replyStream(exchange->socket, LocalChatServer::content(answer));
            if (!QTest::qWaitFor([&] { return !store->isLoading(); }, 10000))
                return QJsonArray();
            return promptOf(*exchange);
        };
        QCOMPARE(turn("q0", QByteArray()).size(), 2); // the failed reply is not a turn
        const QJsonArray second = turn("q1", "a1");
        QCOMPARE(second.size(), 3);
        QCOMPARE(second.at(1).toObject().value("content").toString(), QStringLiteral("q0"));
        const QJsonArray third = turn("q2", "a2");
        QCOMPARE(third.size(), 5);
        QCOMPARE(third.at(3).toObject(), (QJsonObject { { "role", "assistant" }, { "content", "a1" } }));
        for (int i = 3; i < 15; ++i)
            turn(QStringLiteral("q%1").arg(i), "a");
        const QJsonArray many = turn("last", "a");
        QCOMPARE(many.size(), 1 + 20);
        QCOMPARE(many.at(20).toObject().value("content").toString(), QStringLiteral("last"));

        // A long turn: the character bound drops everything before it.
        const QString big(10000, QLatin1Char('b'));
        turn(big, "a");
        const QJsonArray bounded = turn(QString(6000, QLatin1Char('c')), "a");
        QCOMPARE(bounded.size(), 1 + 2);
        QCOMPARE(bounded.at(1).toObject().value("content").toString(), QStringLiteral("a"));

        // Off again: one question on its own.
        store->setRememberConversation(false);
        QCOMPARE(turn("alone", "a").size(), 2);
    }

    // Each piece replaces the placeholder's row (a new id, so the view
    // redraws it); "[DONE]" ends the reply though the connection stays open.
    void aStreamedReplyGrowsInItsPlaceholder()
    {
        auto store = makeStoreWithKey();
        store->send(QStringLiteral("hello"));
        auto exchange = m_server->next();
        QVERIFY(exchange);
        QPointer<QTcpSocket> socket = exchange->socket;
        socket->write(LocalChatServer::streamHead());
        LocalChatServer::send(socket, LocalChatServer::content("Hel"));
        QTRY_COMPARE(textAt(*store, 2), QStringLiteral("Hel"));
        const QUuid hel = store->messages()->at(2).id;
        LocalChatServer::send(socket, LocalChatServer::content("lo"));
        QTRY_COMPARE(textAt(*store, 2), QStringLiteral("Hello"));
        QVERIFY(store->messages()->at(2).id != hel);
        QCOMPARE(store->isLoading(), true);

        LocalChatServer::send(socket,
            LocalChatServer::event(LocalChatServer::finishChunk()) + LocalChatServer::event("[DONE]"));
        QTRY_COMPARE(store->isLoading(), false);
        // Nothing after "[DONE]" is read: the client hangs up.
        QTRY_VERIFY(!socket || socket->state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(textAt(*store, 2), QStringLiteral("Hello"));
        QCOMPARE(store->messages()->size(), 3);
    }

    // Stop ends a reply half way and keeps what came; a server that streams
    // forever stops growing the reply at its bound, and Stop still ends it.
    void stopEndsTheReplyThatIsStreaming()
    {
        auto store = makeStore();
        store->send(QStringLiteral("slow"));
        store->send(QStringLiteral("endless"));
        auto slow = m_server->next();
        auto endless = m_server->next();
        QVERIFY(slow && endless);
        slow->socket->write(LocalChatServer::streamHead());
        LocalChatServer::send(slow->socket, LocalChatServer::content("Half a"));
        endless->socket->write(LocalChatServer::streamHead());
        const QByteArray piece = LocalChatServer::chunk(LocalChatServer::content(QByteArray(1000, 'w')));
        const auto longest = [&] { return std::max(textAt(*store, 2).size(), textAt(*store, 4).size()); };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (endless->socket)
                    endless->socket->write(piece);
                return longest() >= 16384 && textAt(*store, 2).startsWith("Half");
            }(),
            20000);
        const QString kept = textAt(*store, 2).size() == 16384 ? textAt(*store, 4) : textAt(*store, 2);
        QCOMPARE(kept, QStringLiteral("Half a"));
        QCOMPARE(store->isLoading(), true);

        QSignalSpy loading(store.get(), &AIStore::isLoadingChanged);
        store->stop();
        QCOMPARE(store->isLoading(), false);
        QCOMPARE(loading.count(), 1);
        QCOMPARE(textAt(*store, 2) + textAt(*store, 4), QStringLiteral("Half a") + QString(16384, 'w'));
        const auto closed = [](const QPointer<QTcpSocket> &socket) {
            return !socket || socket->state() == QAbstractSocket::UnconnectedState;
        };
        QTRY_VERIFY(closed(slow->socket) && closed(endless->socket));
        // Stopping before anything came says so.
        store->send(QStringLiteral("again"));
        QVERIFY(m_server->next());
        store->stop();
        QCOMPARE(lastText(*store), QStringLiteral("Stopped."));
        store->stop();
    }

    void httpErrorsShowTheServicesMessage_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QString>("expected");
        const auto http
            = [](const QByteArray &status, const QByteArray &body, const QByteArray &headers = {}) {
                  return "HTTP/1.1 " + status + "\r\n" + headers
                      + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
              };
        // The service's real 401 document; it quotes the key it was given.
        const QByteArray body = "{\n    \"error\": {\n        \"message\": \"Incorrect API key provided: "
                                "sk-test-0123456789. You can find your API key at "
                                "https://platform.openai.com/account/api-keys.\",\n        \"type\": "
                                "\"invalid_request_error\",\n        \"param\": null,\n        \"code\": "
                                "\"invalid_api_key\"\n    }\n}\n";
        QTest::newRow("401 with the JSON error")
            << http("401 Unauthorized", body, "Content-Type: application/json; charset=utf-8\r\n")
            << errorText("Incorrect API key provided: ***. You can find your API key at "
                         "https://platform.openai.com/account/api-keys");
        QTest::newRow("403 names the key") << http("403 Forbidden", {}) << errorText("Forbidden");
        QTest::newRow("404 names the address")
            << http("404 Not Found", "404 page not found") << addressError("Not Found");
        // The key would go along to wherever the redirect points.
        QTest::newRow("a redirect is not followed")
            << http("302 Found", {}, "Location: http://127.0.0.1:1/steal\r\n") << addressError("Found");
        // Elsewhere than the default server, other failures point at the address.
        QTest::newRow("429 streaming data lines is still an error")
            << http("429 Too Many Requests", "data: x\n\n") << addressError("Too Many Requests");
        // A server that ignores "stream" answers with one completion.
        const QByteArray whole
            = "{\"id\":\"chatcmpl-1\",\"object\":\"chat.completion\",\"choices\":[{\"index\":0,"
              "\"message\":{\"role\":\"assistant\",\"content\":\"<i>Whole</i> answer\"},"
              "\"finish_reason\":\"stop\"}]}";
        // The lines themselves are the decoder's (tst_replystream).
        QTest::newRow("an empty stream")
            << http("200 OK", {}, "Content-Type: text/event-stream\r\n") << kNoResponse;
        QTest::newRow("a plain JSON completion is the answer") << http("200 OK", whole,
            "Content-Type: application/json\r\n") << QStringLiteral("<i>Whole</i> answer");
    }
    void httpErrorsShowTheServicesMessage()
    {
        QFETCH(QByteArray, response);
        QFETCH(QString, expected);
        QStringList log;
        capturedLog = &log;
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        auto store = makeStoreWithKey(QStringLiteral("sk-test-0123456789"));
        store->send(QStringLiteral("hi"));
        auto exchange = m_server->next();
        QVERIFY(exchange);
        exchange->socket->write(response);
        exchange->socket->flush();
        QTRY_COMPARE(store->isLoading(), false);
        qInstallMessageHandler(previous);
        capturedLog = nullptr;
        QCOMPARE(lastText(*store), expected);
        QVERIFY(!log.join('\n').contains(QStringLiteral("0123456789")));
        QCOMPARE(m_server->connections(), 1);
    }

    // A transfer that fails, before or after a partial reply, names the
    // address and replaces whatever came.
    void transportFailuresNameTheAddress_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lost half way")
            << QString("abort") << QString("The connection was closed before the reply was complete");
        QTest::newRow("silent server") << QString("silent") << QString("The request timed out");
        QTest::newRow("server down") << QString("down") << QString("Connection refused");
    }
    void transportFailuresNameTheAddress()
    {
        QFETCH(QString, failure);
        QFETCH(QString, expected);
        auto store = makeStore(failure == "silent" ? 300 : 10000);
        if (failure == "down")
            m_server.reset(); // nothing listens on that port any more
        store->send(QStringLiteral("hi"));
        QCOMPARE(store->isLoading(), true);
        if (failure == "abort") {
            auto exchange = m_server->next();
            QVERIFY(exchange);
            exchange->socket->write(LocalChatServer::streamHead());
            LocalChatServer::send(exchange->socket, LocalChatServer::content("Partial"));
            QTRY_COMPARE(textAt(*store, 2), QStringLiteral("Partial"));
            exchange->socket->abort();
        }
        QTRY_COMPARE_WITH_TIMEOUT(store->isLoading(), false, 10000);
        QCOMPARE(textAt(*store, 2), addressError(expected));
    }

    // The model box offers what GET /models lists, less any odd name; an odd
    // answer offers nothing; neither touches the chosen model.
    void theServerOffersItsModels_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("offered");
        const auto row
            = [](const char *name, const QByteArray &body, const QStringList &offered = {},
                  const QByteArray &status = "200 OK") { QTest::newRow(name) << status << body << offered; };
        row("a list",
            R"({"object":"list","data":[{"id":"llama3.2:1b","object":"model","owned_by":"library"},{"id":"qwen2.5:7b"}]})",
            { "llama3.2:1b", "qwen2.5:7b" });
        row("404", R"({"data":[{"id":"x"}]})", {}, "404 Not Found");
        row("not JSON", "<html>models</html>");
        row("odd names",
            "{\"data\":[{\"id\":\"a\"},{\"id\":7},{\"id\":\"a\\nb\"},{\"id\":\"\xf0\x9f\xa6\x99\"},{\"id\":"
            "\"b\"}]}",
            { "a", "b" });
        QByteArray huge = "{\"data\":[";
        for (int i = 0; i < 20000; ++i)
            huge += "{\"id\":\"model-" + QByteArray::number(i) + "-" + QByteArray(20, 'x') + "\"},";
        row("huge", huge + "{\"id\":\"last\"}]}");
    }
    void theServerOffersItsModels()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, offered);
        auto store = makeStore();
        store->setModel(QStringLiteral("typed-model"));
        const auto answer = [&](const QByteArray &status, const QByteArray &body) {
            store->refreshModels();
            auto exchange = m_server->next();
            QVERIFY(exchange);
            QCOMPARE(exchange->request.method, QByteArray("GET"));
            QCOMPARE(exchange->request.path, QByteArray("/v1/models"));
            QCOMPARE(exchange->request.headerCount("Authorization"), 0);
            LocalChatServer::replyWhole(exchange->socket, status, body);
        };
        answer("200 OK", "{\"data\":[{\"id\":\"earlier\"}]}");
        QTRY_COMPARE(store->models(), QStringList { "earlier" });
        answer(status, body);
        QTRY_COMPARE(store->models(), offered);
        QCOMPARE(store->model(), QStringLiteral("typed-model"));
    }

    void overlappingRepliesEachFillTheirOwnPlaceholder()
    {
        auto store = makeStoreWithKey();
        store->send(QStringLiteral("first"));
        store->send(QStringLiteral("second"));
        QCOMPARE(store->messages()->size(), 5);
        auto a = m_server->next();
        auto b = m_server->next();
        QVERIFY(a && b);
        // Whichever request arrived first, answer each with its own question.
        const auto answer = [](const LocalChatServer::Exchange &exchange) {
            return LocalChatServer::content("re: " + promptOf(exchange).at(1)["content"].toString().toUtf8());
        };
        b->socket->write(LocalChatServer::streamHead());
        LocalChatServer::send(b->socket, answer(*b));
        a->socket->write(LocalChatServer::streamHead());
        LocalChatServer::send(a->socket, answer(*a));
        QTRY_VERIFY(!textAt(*store, 2).isEmpty() && !textAt(*store, 4).isEmpty());
        LocalChatServer::send(a->socket, LocalChatServer::event("[DONE]"));
        QTRY_VERIFY(!a->socket || a->socket->state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(textAt(*store, 2), QStringLiteral("re: first"));
        // The busy line stays while the other reply is still being read.
        QCOMPARE(store->isLoading(), true);
        b->socket->write(LocalChatServer::lastChunk());
        b->socket->flush();
        QTRY_COMPARE(store->isLoading(), false);
        QCOMPARE(textAt(*store, 4), QStringLiteral("re: second"));
    }

    // A key that would smuggle in a header line never reaches the server;
    // the fixed key does.
    void keysAreCheckedBeforeTheyAreSent()
    {
        auto store = makeStoreWithKey(QStringLiteral("sk-a\r\nX-Injected: 1"));
        QSignalSpy loading(store.get(), &AIStore::isLoadingChanged);
        store->send(QStringLiteral("hi"));
        QTRY_COMPARE(store->isLoading(), false);
        QCOMPARE(loading.count(), 2);
        QCOMPARE(lastText(*store), errorText("The API key contains characters that cannot be sent"));

        store->setApiKey(QStringLiteral("sk-good"));
        store->send(QStringLiteral("again"));
        auto fixed = m_server->next();
        QVERIFY(fixed);
        QCOMPARE(fixed->request.header("Authorization"), QByteArray("Bearer sk-good"));
        QCOMPARE(fixed->request.headerCount("X-Injected"), 0);
        QVERIFY(!m_server->hasWaiting());
    }

    void destroyingTheStoreMidReplyIsSafe()
    {
        auto store = makeStoreWithKey();
        store->send(QStringLiteral("hi"));
        auto exchange = m_server->next();
        QVERIFY(exchange);
        exchange->socket->write(LocalChatServer::streamHead());
        exchange->socket->flush();
        store.reset();
        // The transfer ends with its store.
        QTRY_VERIFY(!exchange->socket || exchange->socket->state() == QAbstractSocket::UnconnectedState);
    }
};

BRIVANE_TEST_MAIN(TestAIStore)
#include "tst_aistore.moc"
