/*
 * Runs the static checks of LoginUIManager over tables of texts and expected answers. No UI is
 * built, since these checks take plain strings. The tables concentrate on the limits: lengths just
 * inside and outside the range, empty texts, letters beyond ASCII and bytes that are not valid
 * UTF-8. VerifyEmail also fills a message, and its flag chooses between the login and the stricter
 * registration rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/ui/LoginUIManager.h"

namespace {

using UserLogin::LoginUIManager;

struct Case {
    std::string text;
    bool ok;
};

TEST(LoginRulesTest, Names) {
    // Letters of any script pass, along with spaces, hyphens and apostrophes; digits and other
    // signs do not. The longest accepted name has 256 characters, and the two stray bytes are no
    // valid UTF-8.
    const Case cases[] = {
        {"Anna", true},
        {"Mary-Jane O'Neil", true},
        {"Zoë", true},
        {"Иван", true},
        {"", false},
        {"R2D2", false},
        {"anna!", false},
        {"a_b", false},
        {"\xff\xfe", false},
        {std::string(256, 'a'), true},
        {std::string(257, 'a'), false},
    };
    // The quotes in the failure message make an empty or blank text visible.
    for (const auto& c : cases) EXPECT_EQ(LoginUIManager::VerifyName(c.text), c.ok) << '"' << c.text << '"';
}

TEST(LoginRulesTest, EmailsInLoginAndRegistration) {
    struct EmailCase {
        std::string text;
        bool login;
        bool registration;
    };
    // 250 letters plus the six of "@x.com" make exactly 256; one more letter passes the limit.
    const std::string longLocal(250, 'a');
    const EmailCase cases[] = {
        {"player@example.com", true, true},
        {"_@example.com", true, true},         // an underscore is a word
                                               // character
        {"pla yer@example.com", true, false},  // the expression lets the space through; registration does not
        {"player@examplecom", false, false},   // no dot after the at sign
        {"@example.com", false, false},
        {".player@example.com", false, false},
        {"", false, false},
        {longLocal + "@x.com", true, true},     // 256 characters
        {longLocal + "a@x.com", false, false},  // 257: refused before the expression runs
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_EQ(LoginUIManager::VerifyEmail(c.text, false, message), c.login) << c.text;
        EXPECT_EQ(LoginUIManager::VerifyEmail(c.text, true, message), c.registration) << c.text;
    }
    std::string message;
    // The same flag gives two messages: a space gets its own hint, while other mistakes get the
    // general one.
    LoginUIManager::VerifyEmail("pla yer@example.com", true, message);
    EXPECT_EQ(message, "Invalid email format. No spaces allowed.");
    LoginUIManager::VerifyEmail("player@examplecom", true, message);
    EXPECT_EQ(message, "Invalid email address.");
}

TEST(LoginRulesTest, PasswordsCodesAndZipCodes) {
    // Six is the least and 256 the most. The Cyrillic word has six letters, stored in twelve
    // bytes.
    const Case passwords[] = {{"12345", false},
                              {"123456", true},
                              {"", false},
                              {"пароль", true},
                              {std::string(256, 'p'), true},
                              {std::string(257, 'p'), false}};
    for (const auto& c : passwords) EXPECT_EQ(LoginUIManager::VerifyPassword(c.text), c.ok) << c.text;
    // Codes need at least four characters and have an upper limit too, which 300 digits exceed.
    const Case codes[] = {{"123", false}, {"1234", true}, {"", false}, {std::string(300, '1'), false}};
    for (const auto& c : codes) EXPECT_EQ(LoginUIManager::VerifySecureCode(c.text), c.ok) << c.text;
    const Case zips[] = {{"12345", true}, {"1234", false}, {"123456", false}, {"12a45", false}, {"", false}};
    for (const auto& c : zips) EXPECT_EQ(LoginUIManager::VerifyZipCode(c.text), c.ok) << c.text;

    EXPECT_TRUE(LoginUIManager::IsSamePassword("secret1", "secret1"));
    EXPECT_FALSE(LoginUIManager::IsSamePassword("secret1", "secret2"));
    // Two empty passwords are equal as strings but must not count as a confirmed password.
    EXPECT_FALSE(LoginUIManager::IsSamePassword("", ""));
}

}  // namespace
