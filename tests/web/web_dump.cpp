// Not a test on its own: the answers of the web page's pages to a corpus of
// requests, one a line on standard input (web_pages.h), one answer a line on
// standard output. The web stage compares them with the module's answers to
// the same corpus in node and in the browser.
#include <iostream>
#include <string>

#include "web/web_pages.h"

int main()
{
    WebPages pages;
    std::string request;
    while (std::getline(std::cin, request))
        std::cout << pages.Press(request) << '\n';
    return std::cout ? 0 : 1;
}
