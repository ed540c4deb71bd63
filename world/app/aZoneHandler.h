#pragma once

class aZoneHandler {
public:
    aZoneHandler() = default;
};
