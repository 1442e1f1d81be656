/*
 * Table tests for app::close_question. It reads the page's JSON answer to a close request and
 * returns either a message box to show before closing or nothing, in which case the window closes
 * at once. Each row pairs an answer with a piece of text the box must contain, or with null when
 * no box is expected. The second test checks the box's buttons, kind, default and empty title for
 * both kinds of question.
 */
#include <gtest/gtest.h>

#include "app/closing.hpp"

using namespace morquil;
using nlohmann::json;

namespace {
constexpr const char* kRefused = "No se han podido guardar los cambios recientes";
constexpr const char* kEdits = "Los datos personales tienen cambios sin guardar. ¿Cerrar Morquil de todos modos?";
}  // namespace

TEST(CloseQuestion, AsksOverARefusedWriteOrThePagesOwnQuestionAndElseCloses) {
    struct Row {
        const char* name;
        json answer;
        const char* asks;  // a part of the question's text, or null: closes at once
    };
    // The fifth row shows that a refused write wins over the page's own question when both are
    // present. An empty question, malformed JSON, a wrongly typed field or a non-object answer all
    // yield no box, so the window closes.
    const Row rows[] = {
        {"stored", json{{"guardado", true}}, nullptr},
        {"stored, empty question", json{{"guardado", true}, {"pregunta", ""}}, nullptr},
        {"refused", json{{"guardado", false}}, kRefused},
        {"edits not saved", json{{"guardado", true}, {"pregunta", kEdits}}, kEdits},
        {"refused and edits: the storage comes first", json{{"guardado", false}, {"pregunta", kEdits}}, kRefused},
        {"question not a text", json{{"guardado", true}, {"pregunta", 1}}, nullptr},
        {"no answer (limit reached, page gone)", json(), nullptr},
        {"unreadable answer", json::parse("{", nullptr, false), nullptr},
        {"not a flag", json{{"guardado", "no"}}, nullptr},
        {"other shape", json::array({false}), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto question = app::close_question(row.answer);
        // ASSERT rather than EXPECT, so a row that wrongly yields no box stops here before the
        // optional is dereferenced below.
        ASSERT_EQ(question.has_value(), row.asks != nullptr);
        if (question) {
            EXPECT_NE(question->message.find(row.asks), std::string::npos);
        }
    }
}

TEST(CloseQuestion, IsASpanishYesNoThatDefaultsToKeepingTheWindow) {
    for (const auto& answer : {json{{"guardado", false}}, json{{"pregunta", kEdits}}}) {
        const auto box = app::close_question(answer);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->buttons, framework::MessageButtons::yes_no);
        EXPECT_EQ(box->kind, framework::MessageKind::warning);
        EXPECT_TRUE(box->declining_default);
        EXPECT_TRUE(box->title.empty());  // the product name, filled in by the dialogs
    }
    EXPECT_NE(app::close_question(json{{"guardado", false}})->message.find("copia de seguridad"), std::string::npos);
}
