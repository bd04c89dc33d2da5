-- Dates and stopwatches as the Lua game reads them: a date and time is a table of its parts.
local timers = CS.TimerMangager.One()
local date = timers:GetDate(86400 + 3661)
assert(date.year == 1970 and date.month == 1 and date.day == 2, "the day in UTC+8")
assert(date.hour == 9 and date.minute == 1 and date.second == 1, "the time in UTC+8")
assert(timers:GetTimeStamp(date) == 86400 + 3661)
assert(timers:GetTimeStamp({year = 2026, month = 2, day = 1}) == 1769875200, "left-out parts are 0")
assert(not pcall(timers.GetTimeStamp, timers, {year = 2026, month = 2, day = 30}), "no such day")
assert(not pcall(timers.GetTimeStamp, timers, {year = "soon"}), "a part is a whole number")

-- Its hook is reachable like every other operation's.
embla.hotfix(CS.TimerMangager, "GetDate", function(self, timestamp) return {year = 2000, month = 2, day = 29} end)
assert(timers:GetDate(0).day == 29)
embla.hotfix(CS.TimerMangager, "GetDate", nil)
assert(timers:GetDate(0).hour == 8)

local watches = CS.LoadingTimeManager.One()
watches:LogUpStart("bundles")
local started = watches.startLoadingTimeDic.bundles
assert(started and started.year > 1970, "a stopwatch keeps the local date and time of its start")
watches:LogUpEnd("bundles")
assert(watches.startLoadingTimeDic.bundles == nil)
watches:LogUpEnd("never started")
