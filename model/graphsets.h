// Stored series codes of the five graph sets.
#pragma once
