#include <gtest/gtest.h>

#include "app/closing.hpp"

using namespace morquil;
using nlohmann::json;

TEST(CloseStep, AsksOnlyWhenThePageSaysItsLastWriteWasRefused) {
    struct Row {
        const char* name;
        json answer;
        app::CloseStep step;
    };
    const Row rows[] = {
        {"stored", json{{"guardado", true}}, app::CloseStep::close},
        {"refused", json{{"guardado", false}}, app::CloseStep::ask},
        {"no answer (limit reached, page gone)", json(), app::CloseStep::close},
        {"unreadable answer", json::parse("{", nullptr, false), app::CloseStep::close},
        {"not a flag", json{{"guardado", "no"}}, app::CloseStep::close},
        {"other shape", json::array({false}), app::CloseStep::close},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(app::close_step(row.answer), row.step);
    }
}

TEST(CloseStep, TheQuestionIsASpanishYesNoThatDefaultsToKeepingTheWindow) {
    const auto box = app::unsaved_changes_question();
    EXPECT_EQ(box.buttons, framework::MessageButtons::yes_no);
    EXPECT_TRUE(box.declining_default);
    EXPECT_NE(box.message.find("No se han podido guardar los cambios recientes"), std::string::npos);
    EXPECT_NE(box.message.find("copia de seguridad"), std::string::npos);
    EXPECT_TRUE(box.title.empty());  // the product name, filled in by the dialogs
}
