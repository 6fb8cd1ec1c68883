/*
 * Makes the latest constructed application reachable through getInstance; destroying an older one
 * leaves that pointer alone.
 */
#include "mw/Application.h"

namespace mw {

namespace {
Application* currentApplication = nullptr;
} // namespace

Application::Application()
{
    currentApplication = this;
}

Application::~Application()
{
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance()
{
    return currentApplication;
}

} // namespace mw
