// Template ids of the settings pages; each moves to the page's own ids header when the page is built.
#pragma once
