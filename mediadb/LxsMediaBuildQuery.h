#pragma once
// The query of the publisher's database that the media table's database road reads its items
// through. The table owns one, made on first use.
class LxsMediaBuildQuery {
public:
    LxsMediaBuildQuery() = default;
    virtual ~LxsMediaBuildQuery() = default;
    LxsMediaBuildQuery(const LxsMediaBuildQuery&) = delete;
    LxsMediaBuildQuery& operator=(const LxsMediaBuildQuery&) = delete;
};
